/*
 * Moves the current, previous, final and best scores together and then tells listeners.
 */
#include "template/levels/ScoreService.h"

#include <algorithm>

namespace templ {

void ScoreService::Add(int amount) {
    previousScore = currentScore;
    // From 5 points, adding -8 leaves 0, not -3.
    currentScore = std::max(0.0, currentScore + amount);
    finalScore = currentScore;
    bestScore = std::max(currentScore, bestScore);
    if (OnScoreAdded.HasListeners()) OnScoreAdded.Invoke();
}

void ScoreService::Reset() {
    // Clears the best score as well, not just the running one.
    currentScore = previousScore = finalScore = bestScore = 0;
    if (OnScoreReset.HasListeners()) OnScoreReset.Invoke();
}

} // namespace templ
