#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace hexmoor::platform {

// A list of callbacks raised synchronously in subscription order. Raising takes a snapshot, so
// handlers added or removed while it runs take effect at the next raise. Handlers subscribed by
// (object, member function) are removed by the same pair; removal takes the latest match, so a
// handler subscribed twice must be removed twice.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Token = uint64_t;

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Add(owner, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        Remove(owner, KeyOf(method));
    }
    // A free callback; the token removes it.
    Token Subscribe(Callback callback) { return Add(nullptr, {}, std::move(callback)); }
    void Unsubscribe(Token token) {
        if (!handlers_) return;
        for (size_t i = handlers_->size(); i-- > 0;)
            if ((*handlers_)[i].token == token) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Removes every handler that an object subscribed (used when it goes away).
    void UnsubscribeAll(const void* owner) {
        if (!handlers_) return;
        auto& list = Mutable();
        std::erase_if(list, [owner](const Handler& h) { return h.owner == owner; });
    }
    void Clear() { handlers_.reset(); }

    void Invoke(Args... args) const {
        if (!handlers_ || handlers_->empty()) return;
        auto snapshot = handlers_;  // copy-on-write: changes made by handlers do not touch this list
        for (const auto& h : *snapshot) h.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool HasListeners() const { return Count() > 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* owner;
        Key key;
        Token token;
        Callback callback;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    std::vector<Handler>& Mutable() {
        if (!handlers_) handlers_ = std::make_shared<std::vector<Handler>>();
        else if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        return *handlers_;
    }
    Token Add(const void* owner, Key key, Callback callback) {
        Token token = ++nextToken_;
        Mutable().push_back({owner, key, token, std::move(callback)});
        return token;
    }
    void Remove(const void* owner, const Key& key) {
        if (!handlers_) return;
        for (size_t i = handlers_->size(); i-- > 0;) {
            const auto& h = (*handlers_)[i];
            if (h.owner == owner && h.key == key) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    Token nextToken_ = 0;
};

}  // namespace hexmoor::platform
