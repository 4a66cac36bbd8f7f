// Long work (loading or saving a large board, rendering a large mask) runs on a worker thread
// while the window's thread keeps painting. Input that would change the state is held off until
// the work ends; work that takes longer than a third of a second shows the progress bar (how far
// the work has read its file, when it tells) and the busy cursor. Esc cancels the work: it stops
// at its next step with WorkCancelled. Each piece of work runs within a work budget of its own.
// The work must not touch widgets: the core it calls is free of them.
#pragma once

#include "workflow/Notices.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

class QProgressBar;

namespace korvelin::window {

class BusyWork : public QObject {
    Q_OBJECT
public:
    // How long work runs before the progress bar and busy cursor show.
    static constexpr int FeedbackDelayMs = 333;

    explicit BusyWork(QProgressBar& progress);

    // The windows whose input is held off while work runs.
    void holdInputOf(QWidget* window) { held_.push_back(window); }

    // Runs `work` on a worker thread and returns when it has ended, rethrowing what it threw;
    // meanwhile the window's events are processed. Called while work runs, it runs `work` at once.
    void run(const std::function<void()>& work);
    bool busy() const { return busy_; }

signals:
    // Sent on the window's thread as the work starts and ends.
    void started();
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QProgressBar& progress_;
    std::vector<QPointer<QWidget>> held_;
    bool busy_ = false;
    bool feedbackShown_ = false;
    // Esc was pressed during this work; kept here too, since the worker's budget, once it
    // starts, clears a cancel asked for before it.
    std::atomic<bool> escPressed_{false};

    void showFeedback();
    void hideFeedback();
    void showProgress();
    bool isHeld(QObject* target) const;
};

// Passes the core's notices to `inner` on the window's thread, also when the work that gives
// them runs on a worker thread (which waits until the notice has been answered).
class WindowThreadNotices : public Notices {
public:
    explicit WindowThreadNotices(Notices& inner) : inner_(inner) {}
    void notice(const std::string& text) override;

private:
    Notices& inner_;
};

}  // namespace korvelin::window
