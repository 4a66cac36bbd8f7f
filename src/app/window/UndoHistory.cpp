/*
 * Moves window states between two stacks, newest at the back. Callers pass the present state to
 * undo or redo, which puts it on the opposite stack and returns the one to restore. Recording
 * empties the redo stack.
 */
#include "app/window/UndoHistory.h"

namespace korvelin::window {

void UndoHistory::record(const WindowState& before)
{
    redo_.clear();
    if (!undo_.empty() && undo_.back() == before)
        return;
    if (undo_.size() == Limit)
        undo_.erase(undo_.begin());
    undo_.push_back(before);
}

void UndoHistory::dropIfUnchanged(const WindowState& now)
{
    if (!undo_.empty() && undo_.back() == now)
        undo_.pop_back();
}

std::optional<WindowState> UndoHistory::undo(const WindowState& now)
{
    if (undo_.empty())
        return std::nullopt;
    WindowState back = std::move(undo_.back());
    undo_.pop_back();
    // One state out, one in: both stacks together never exceed Limit.
    redo_.push_back(now);
    return back;
}

std::optional<WindowState> UndoHistory::redo(const WindowState& now)
{
    if (redo_.empty())
        return std::nullopt;
    WindowState forth = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(now);
    return forth;
}

void UndoHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

}  // namespace korvelin::window
