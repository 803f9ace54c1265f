#pragma once
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace mw {

class AdHandle;

// What a handle detaches from: every ad event, whatever its handlers take.
class AdEventBase {
protected:
    ~AdEventBase() = default;

private:
    friend class AdHandle;
    virtual void detachId(int id) = 0;
};

// A handler's handle, returned when it is attached: it detaches that handler from the event it
// was attached to and no other, whatever else was attached or detached meanwhile.
class AdHandle {
public:
    AdHandle() = default;
    // A second call, or a call on a handle never attached, does nothing.
    void detach() {
        if (event_) event_->detachId(id_);
        event_ = nullptr;
    }
    bool attached() const { return event_ != nullptr; }

private:
    template <class... Args>
    friend class AdEvent;
    AdHandle(AdEventBase& event, int id) : event_(&event), id_(id) {}
    AdEventBase* event_ = nullptr;
    int id_ = 0;
};

// Detaches every handler of a wrapper at once.
inline void detachAll(std::span<AdHandle> handles) {
    for (AdHandle& h : handles) h.detach();
}

// An event of the ad network that handlers attach to and detach from.
template <class... Args>
class AdEvent : public AdEventBase {
public:
    using Handler = std::function<void(Args...)>;
    AdEvent() = default;
    // Handles point at their event: it stays where it was made.
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdHandle attach(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return AdHandle(*this, nextId_);
    }
    void raise(Args... args) const {
        const auto copy = handlers_;  // a handler may detach itself
        for (const auto& [id, h] : copy) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }
    // Handlers attached over the event's life: a wrapper that re-attaches shows here.
    int attachedEver() const { return nextId_; }

private:
    void detachId(int id) override {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace mw
