# Starts and stops a throw-away lunavessa-server for a journey; sourced by the journeys that need one.
# Needs $server (the program) and $work (a folder of the journey's own); sets $server_pid and $url.
server_pid=''

# Starts the server on $1 (HOST:PORT, port 0 for any free one) and sets $url once it listens.
start_server() {
  "$server" --listen "$1" --database "$work/server.sqlite" >"$work/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 1000); do
    if url=$(grep -o 'http://[0-9.:]*' "$work/server.out"); then
      return 0
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.01
  done
  echo "the server did not start:"
  cat "$work/server.out"
  exit 1
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=''
}
