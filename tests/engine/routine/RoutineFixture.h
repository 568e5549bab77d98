#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"

namespace engine::testing {

// Where the test's frame loop stands; routines stamp what they do with it.
enum class Step { Update, Frame, EndOfFrame };

struct Mark {
    long frame;
    Step step;
    bool operator==(const Mark&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Mark& mark) {
    static const char* const names[] = {"Update", "Frame", "EndOfFrame"};
    return out << "frame " << mark.frame << " " << names[static_cast<int>(mark.step)];
}

inline Step currentStep = Step::Update;

inline Mark Now() { return {Time::FrameCount(), currentStep}; }

// Sets a flag when destroyed: put one in a routine body to see its locals destructed.
class LocalProbe {
public:
    explicit LocalProbe(bool& destroyed) : destroyed_(destroyed) {}
    ~LocalProbe() { destroyed_ = true; }
    LocalProbe(const LocalProbe&) = delete;
    LocalProbe& operator=(const LocalProbe&) = delete;

private:
    bool& destroyed_;
};

// What a counting routine reports: its resumes and whether its frame is gone.
struct Counter {
    int resumes = 0;
    bool destroyed = false;
};

// Fresh clock and scheduler for every test, an owner object, and the errors logged. State
// the routines write to lives here, so it outlives every routine frame the fixture clears.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RoutineScheduler::Clear();
        currentStep = Step::Update;
        Log::SetEchoToStderr(false);
        listenerId_ = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
    }

    void TearDown() override {
        RoutineScheduler::Clear();
        Log::RemoveListener(listenerId_);
        Log::SetEchoToStderr(true);
        Time::Reset();
    }

    // One headless frame the way the frame loop runs it: Update, routine step, end step.
    static void Frame(float seconds = 1.0f / 60.0f) {
        Time::BeginFrame(seconds);
        FinishFrame();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Begins a frame and stops in its Update, before the routine step.
    static void BeginUpdate() {
        Time::BeginFrame(1.0f / 60.0f);
        currentStep = Step::Update;
    }

    // Finishes a frame opened by BeginUpdate.
    static void FinishFrame() {
        currentStep = Step::Frame;
        RoutineScheduler::ResumeFrame();
        currentStep = Step::EndOfFrame;
        RoutineScheduler::ResumeEndOfFrame();
        currentStep = Step::Update;
    }

    Asset owner;
    Counter counters[3];
    std::vector<Mark> marks;
    std::vector<std::string> trace;
    std::vector<std::string> errors;

private:
    int listenerId_ = 0;
};

}  // namespace engine::testing
