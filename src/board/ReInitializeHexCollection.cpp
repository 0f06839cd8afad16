/*
 * Calls Init on the shared SingletonHexCollection on Awake, or does nothing without one.
 */
#include "board/ReInitializeHexCollection.h"

#include "board/SingletonHexCollection.h"

namespace hexmoor::board {

void ReInitializeHexCollection::Awake() {
    if (SingletonHexCollection* deck = SingletonHexCollection::Instance()) deck->Init();
}

}  // namespace hexmoor::board
