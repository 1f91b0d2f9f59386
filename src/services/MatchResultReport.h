#pragma once
// Where a match's result reaches analytics, in the window and headless alike: when the result
// shows ("GameOver"), a win sends the level-finished report and a defeat the event
// "Level_Defeat" (the level as three digits, "007") and the level-failed report, both reports
// with the level as decimal text. A revived match that ends again reports its new result.
// Each report is also a log line ("analytics: level 4 finished", "analytics: level 4 failed").
class MatchResultReport {
public:
    MatchResultReport() = default;
    MatchResultReport(const MatchResultReport&) = delete;
    MatchResultReport& operator=(const MatchResultReport&) = delete;
    ~MatchResultReport() { Stop(); }

    // Listens to the results from now on (once; a second call changes nothing).
    void Start();
    void Stop();

private:
    void GameOver();

    bool listening_ = false;
};
