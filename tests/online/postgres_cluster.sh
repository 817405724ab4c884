#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster for the online tests.
# Usage: postgres_cluster.sh start|stop STATE_DIR
#
# The cluster lives in a new temporary folder and listens only on a socket there, so it never meets another
# server. PostgreSQL refuses to run as root, so under root it runs as the unprivileged user "nobody" in a folder
# that user owns. `start` writes STATE_DIR/url: the cluster's postgresql:// URL, or else one line saying why it
# could not start. It exits 0 either way, so that the tests needing it skip with that reason rather than fail.
# Set PG_BINDIR to pick the server's programs; otherwise the newest installed server is used.
set -uo pipefail

action=${1:-}
state=${2:-}
if [[ -z "$state" || ( "$action" != start && "$action" != stop ) ]]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi
mkdir -p "$state"
url_file="$state/url"
cluster_file="$state/cluster"

run_as=()
if [[ $(id -u) -eq 0 ]]; then
  run_as=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups --)
fi

server_bindir() {
  if [[ -n "${PG_BINDIR:-}" ]]; then
    echo "$PG_BINDIR"
    return
  fi
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [[ -x "$dir/initdb" ]]; then
      echo "$dir"
      return
    fi
  done
  command -v initdb >/dev/null && dirname "$(command -v initdb)"
}

stop_cluster() {
  [[ -f "$cluster_file" ]] || return 0
  local cluster bindir
  cluster=$(cat "$cluster_file")
  bindir=$(server_bindir)
  if [[ -d "$cluster/data" && -n "$bindir" ]]; then
    "${run_as[@]}" "$bindir/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1
  fi
  rm -rf "$cluster" "$cluster_file" "$url_file"
}

unavailable() {
  echo "$1" >"$url_file"
  echo "PostgreSQL for the tests is unavailable: $1" >&2
  exit 0
}

if [[ "$action" == stop ]]; then
  stop_cluster
  exit 0
fi

stop_cluster
rm -f "$url_file"
bindir=$(server_bindir)
[[ -n "$bindir" ]] || unavailable "no PostgreSQL server is installed (scripts/install-deps.sh test installs it)"

cluster=$(mktemp -d "${TMPDIR:-/tmp}/lunavessa-pg.XXXXXX") || unavailable "cannot make a temporary folder"
echo "$cluster" >"$cluster_file"
if [[ ${#run_as[@]} -gt 0 ]]; then
  chown nobody "$cluster" || unavailable "cannot give the cluster's folder to the user nobody"
fi
chmod 700 "$cluster"

"${run_as[@]}" "$bindir/initdb" -D "$cluster/data" -U lunavessa -A trust -E UTF8 --locale=C \
  >"$cluster/initdb.log" 2>&1 || unavailable "initdb failed: $(tail -n 3 "$cluster/initdb.log" | tr '\n' ' ')"

# Durability is of no use to a cluster that is thrown away, and the tests open many connections side by side.
"${run_as[@]}" "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$cluster' -c fsync=off -c synchronous_commit=off -c max_connections=300" \
  start >/dev/null 2>&1 || unavailable "the server did not start: $(tail -n 3 "$cluster/server.log" | tr '\n' ' ')"

echo "postgresql://lunavessa@/postgres?host=$cluster" >"$url_file"
