#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "template/foundation/BaseService.h"

namespace templ {

// The score keeper: the current score points are added to, the previous one, the final score of the
// last addition and the best score; the last two are saved.
class ScoreService : public BaseService<ScoreService> {
public:
    static constexpr bool kOnePerObject = true;

    engine::Event<> OnScoreAdded;
    engine::Event<> OnScoreReset;

    double CurrentScore() const { return currentScore; }
    // Negative values are stored as 0.
    void SetCurrentScore(double value) { currentScore = value < 0 ? 0 : value; }
    double PreviousScore() const { return previousScore; }
    double FinalScore() const { return finalScore; }
    double BestScore() const { return bestScore; }
    void SetBestScore(double value) { bestScore = value; }

    void Add(int amount);
    void Reset();

    std::string SaveKeyPrefix() const override { return "Zuvo.ScoreService."; }
    std::vector<SavedAs> SavedFields() override {
        return {{"FinalScore", finalScore}, {"BestScore", bestScore}};
    }

private:
    double currentScore = 0;
    double previousScore = 0;
    double finalScore = 0;
    double bestScore = 0;
};

} // namespace templ
