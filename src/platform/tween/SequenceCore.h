#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace hexmoor::platform {

// A timeline of tweens and callbacks played as one tween. Items are placed while it is built; once it
// starts it is locked.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // False (and logged) when the sequence already started or the tween cannot be nested.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double at, std::function<void()> callback);

protected:
    void Startup() override;
    void Render(double from, double to) override;
    void Rewind() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
        bool reached = false;  // tween: started this pass; callback: fired this pass
        bool done = false;     // tween: played to its end this pass
    };
    bool CanAdd(const std::shared_ptr<TweenCore>* tween) const;
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void Grow(double end);

    std::vector<Item> items_;
    double cursor_ = 0.0;          // where the next Append goes
    double lastAppendStart_ = 0.0; // where a Join goes
    bool locked_ = false;
};

}  // namespace hexmoor::platform
