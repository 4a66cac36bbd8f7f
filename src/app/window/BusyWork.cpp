/*
 * Runs one piece of work on a thread of its own while a nested event loop keeps the caller's
 * thread painting. For that time an application-wide filter swallows input to the held windows,
 * and two timers drive the progress bar and busy cursor. An exception from the work is carried
 * back and rethrown once the filter, timers and cursor are undone. Notices given by the worker
 * cross to the window's thread and block the worker until they are answered.
 */
#include "app/window/BusyWork.h"

#include "platform/WorkBudget.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace korvelin::window {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

BusyWork::BusyWork(QProgressBar& progress) : progress_(progress) {}

void BusyWork::run(const std::function<void()>& work)
{
    // A nested call stays on the thread it came from; the outer run keeps the filter, timers and
    // budget, and its catch sees what the inner work throws.
    if (busy_) {
        work();
        return;
    }
    busy_ = true;
    escPressed_ = false;
    emit started();
    qApp->installEventFilter(this);
    QTimer feedback;
    feedback.setSingleShot(true);
    connect(&feedback, &QTimer::timeout, this, &BusyWork::showFeedback);
    feedback.start(FeedbackDelayMs);
    QTimer progress;
    connect(&progress, &QTimer::timeout, this, &BusyWork::showProgress);
    progress.start(100);

    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            const WorkBudget budget;
            if (escPressed_)
                WorkBudget::requestCancel();  // pressed before the budget started
            work();
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // for the caller, who reads it only after wait().
            failure = std::current_exception();
        }
    }));
    // Queued, so that a worker that ends before exec() still stops the loop: the quit waits in the
    // event queue until the loop runs.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
    // finished is sent just before the thread has really ended, and a QThread must not be
    // destroyed while it runs.
    worker->wait();

    feedback.stop();
    progress.stop();
    hideFeedback();
    qApp->removeEventFilter(this);
    // Cleared before the signal, so a slot of finished() that calls run() starts a new worker
    // instead of running its work in place.
    busy_ = false;
    emit finished();
    if (failure)
        std::rethrow_exception(failure);
}

void BusyWork::showFeedback()
{
    feedbackShown_ = true;
    progress_.show();
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

void BusyWork::showProgress()
{
    const double share = WorkBudget::progress();
    // A negative share means the work does not tell how far it is; the bar keeps its busy look.
    if (share < 0)
        return;
    progress_.setRange(0, 1000);
    // A share of 0.25 sets the bar to 250 of 1000.
    progress_.setValue(int(share * 1000));
}

void BusyWork::hideFeedback()
{
    progress_.setRange(0, 0);  // busy, until the next work tells how far it is
    if (!feedbackShown_)
        return;
    feedbackShown_ = false;
    progress_.hide();
    QApplication::restoreOverrideCursor();
}

bool BusyWork::isHeld(QObject* target) const
{
    // A shortcut's event goes to the shortcut itself, which belongs to a widget.
    while (target && !target->isWidgetType())
        target = target->parent();
    auto* widget = static_cast<QWidget*>(target);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    // A held window that has been destroyed leaves a null QPointer here, which is passed over.
    for (const QPointer<QWidget>& held : held_)
        if (held && held->window() == window)
            return true;
    return false;
}

bool BusyWork::eventFilter(QObject* watched, QEvent* event)
{
    if (!busy_ || !isInput(event->type()) || !isHeld(watched))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escPressed_ = true;
        WorkBudget::requestCancel();
    }
    // A close event left accepted would still close the window, even though the filter keeps it
    // from the widget.
    event->ignore();
    return true;
}

void WindowThreadNotices::notice(const std::string& text)
{
    // A blocking queued call from the window's thread to itself would deadlock, so there the
    // notice is passed on directly.
    if (QThread::currentThread() == qApp->thread()) {
        inner_.notice(text);
        return;
    }
    // Capturing the text by reference works because this thread waits until the lambda has run.
    QMetaObject::invokeMethod(
        qApp, [this, &text] { inner_.notice(text); }, Qt::BlockingQueuedConnection);
}

}  // namespace korvelin::window
