#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

/// Plain callbacks that listeners add and remove by hand, by the token `Add` returns. Adding or removing while the
/// list runs is safe: a removed callback is not called again, an added one is called from the next time on.
template <class... Args>
class CallbackList {
public:
    using Token = uint64_t;

    Token Add(std::function<void(Args...)> callback) {
        Token token = _core->next++;
        _core->entries.emplace_back(token, std::move(callback));
        return token;
    }
    void Remove(Token token) {
        for (auto& [id, callback] : _core->entries) {
            if (id == token) {
                callback = nullptr;
            }
        }
    }
    void Invoke(Args... args) const {
        auto keep = _core;
        Token last = keep->next;
        ++keep->depth;
        for (size_t i = 0; i < keep->entries.size(); ++i) {
            if (keep->entries[i].first < last && keep->entries[i].second) {
                auto callback = keep->entries[i].second;
                callback(args...);
            }
        }
        if (--keep->depth == 0) {
            std::erase_if(keep->entries, [](auto& entry) { return !entry.second; });
        }
    }
    [[nodiscard]] bool Empty() const {
        for (auto& entry : _core->entries) {
            if (entry.second) {
                return false;
            }
        }
        return true;
    }

private:
    struct Core {
        Token next = 1;
        int depth = 0;
        std::vector<std::pair<Token, std::function<void(Args...)>>> entries;
    };
    std::shared_ptr<Core> _core = std::make_shared<Core>();
};

}  // namespace eng
