#include "meter/KxAdversary.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <opencv2/core/utility.hpp>
#include <opencv2/ml.hpp>

#include "meter/KxRankAUC.h"

namespace OrvaneImage {

namespace {

// 50 trees of depth at most 8 sort the windows as well as 200 trees of depth 12 (their AUCs
// within 0.01 on the cow, the armadillo and blob fields) at a quarter of the time, which keeps
// the whole meter near half a second at 1024 x 768 on two cores.
constexpr int kTrees = 50;
constexpr int kDepth = 8;
constexpr int kMin_Split = 4; // a node of this many windows or fewer is a leaf

constexpr int kObject = 1, kBackground = 0;
constexpr std::uint64_t kSeed = 1024;

/// OpenCV's forests draw their bootstrap samples and split variables from the calling
/// thread's generator (cv::theRNG) and grow on that thread. Seeding it for one training makes
/// the trees the same on every run and thread; its state is given back afterwards.
class KxCSeededTraining {
public:
    KxCSeededTraining() : m_Rng(cv::theRNG()), m_Saved(m_Rng.state) { m_Rng.state = kSeed; }
    ~KxCSeededTraining() { m_Rng.state = m_Saved; }
    KxCSeededTraining(const KxCSeededTraining&) = delete;
    KxCSeededTraining& operator=(const KxCSeededTraining&) = delete;

private:
    cv::RNG& m_Rng;
    std::uint64_t m_Saved;
};

/// One turn of the cross-validation: the windows of one part, to be scored, and those of the
/// other parts, to learn from.
struct KxCFold {
    cv::Mat Train, Test;
    cv::Mat Train_Labels;        // CV_32S column
    std::vector<int> Test_Rows;  // the test windows' places among all windows
    int Train_Count[2] = {0, 0}; // per label
};

KxCFold Deal(const cv::Mat& windows, const std::vector<int>& labels, const std::vector<int>& parts, int part)
{
    KxCFold fold;
    std::vector<int> train_labels;
    for (int i = 0; i < windows.rows; ++i) {
        if (parts[i] == part) {
            fold.Test.push_back(windows.row(i));
            fold.Test_Rows.push_back(i);
        } else {
            fold.Train.push_back(windows.row(i));
            train_labels.push_back(labels[i]);
            ++fold.Train_Count[labels[i]];
        }
    }
    cv::Mat(train_labels, true).copyTo(fold.Train_Labels);
    return fold;
}

/// A forest grown on the fold's training windows; null when it could not be grown.
cv::Ptr<cv::ml::RTrees> Grow_Forest(const KxCFold& fold)
{
    cv::Ptr<cv::ml::RTrees> forest = cv::ml::RTrees::create();
    forest->setMaxDepth(kDepth);
    forest->setMinSampleCount(kMin_Split);
    forest->setRegressionAccuracy(0);
    forest->setCalculateVarImportance(false);
    forest->setActiveVarCount(0); // the square root of the number of columns per split
    forest->setTermCriteria(cv::TermCriteria(cv::TermCriteria::MAX_ITER, kTrees, 0));
    // Each class weighs as much as the other, however many windows it has.
    const double n = fold.Train_Count[0] + fold.Train_Count[1];
    cv::Mat priors = (cv::Mat_<double>(1, 2) << n / (2.0 * fold.Train_Count[kBackground]),
                      n / (2.0 * fold.Train_Count[kObject]));
    forest->setPriors(priors);
    const KxCSeededTraining seeded;
    return forest->train(cv::ml::TrainData::create(fold.Train, cv::ml::ROW_SAMPLE, fold.Train_Labels)) ? forest
                                                                                                         : nullptr;
}

/// The share of trees calling each test window object, into scores at the window's place;
/// false when the forest could not be grown or asked.
bool Score_Part(const KxCFold& fold, std::vector<double>& scores)
{
    cv::Mat votes; // first row: the class labels; then one row of vote counts per window
    try {
        const cv::Ptr<cv::ml::RTrees> forest = Grow_Forest(fold);
        if (!forest) return false;
        forest->getVotes(fold.Test, votes, 0);
    } catch (const cv::Exception&) {
        return false;
    }
    const int object_column = votes.at<int>(0, 0) == kObject ? 0 : 1;
    for (int i = 0; i < fold.Test.rows; ++i) {
        const double object_votes = votes.at<int>(i + 1, object_column);
        const double all_votes = object_votes + votes.at<int>(i + 1, 1 - object_column);
        scores[fold.Test_Rows[i]] = all_votes > 0 ? object_votes / all_votes : 0.5;
    }
    return true;
}

} // namespace

double Adversary_AUC(const cv::Mat& on, const cv::Mat& off)
{
    if (on.rows < Adversary_Folds || off.rows < Adversary_Folds) return std::numeric_limits<double>::quiet_NaN();
    cv::Mat windows;
    cv::vconcat(on, off, windows);
    std::vector<int> labels(windows.rows), parts(windows.rows);
    for (int i = 0; i < windows.rows; ++i) {
        labels[i] = i < on.rows ? kObject : kBackground;
        parts[i] = (i < on.rows ? i : i - on.rows) % Adversary_Folds;
    }
    // Each part writes only its own windows' scores and its own success, so the order the parts
    // run in is free.
    std::vector<double> scores(windows.rows);
    std::vector<char> scored(Adversary_Folds);
    cv::parallel_for_(cv::Range(0, Adversary_Folds), [&](const cv::Range& range) {
        for (int part = range.start; part < range.end; ++part)
            scored[part] = Score_Part(Deal(windows, labels, parts, part), scores);
    });
    if (std::count(scored.begin(), scored.end(), 0) > 0) return std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> object_scores(scores.begin(), scores.begin() + on.rows);
    const std::vector<double> background_scores(scores.begin() + on.rows, scores.end());
    return Folded_AUC(object_scores, background_scores);
}

} // namespace OrvaneImage
