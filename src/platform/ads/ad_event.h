#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace mw {

// An event of the ad network that handlers attach to and detach from.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    int attach(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void detach(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void raise(Args... args) const {
        const auto copy = handlers_;  // a handler may detach itself
        for (const auto& [id, h] : copy) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }
    // Handlers attached over the event's life: a wrapper that re-attaches shows here.
    int attachedEver() const { return nextId_; }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace mw
