// The window's undo and redo: what the layers' places and the setting boxes were before each
// change the user made, and what they were before each undo.
#pragma once

#include "masks/LayerStack.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace korvelin::window {

// The setting boxes and radio buttons a change of which can be taken back.
struct SettingValues {
    QString scale, lineWidth, tolerance, ownDiameter;  // Edit1, Edit2, Edit3, Edit4
    bool ownDiameterOn = false;                        // RadioButton2 rather than RadioButton1
    int shape = 0;                                     // RadioButton6 to RadioButton9
    bool operator==(const SettingValues&) const = default;
};

struct WindowState {
    LayerStack::Snapshot layers;
    SettingValues settings;
    bool operator==(const WindowState&) const = default;
};

class UndoHistory {
public:
    static constexpr std::size_t Limit = 200;

    // The state before a change; a new change forgets what could be redone.
    void record(const WindowState& before);
    // Forgets the last record when the change it was taken for changed nothing.
    void dropIfUnchanged(const WindowState& now);
    // The state to go back to, given the state now (which redo then returns to); nothing when
    // there is nothing to undo or redo.
    std::optional<WindowState> undo(const WindowState& now);
    std::optional<WindowState> redo(const WindowState& now);
    // A load or redraw draws the layers anew; their earlier places no longer apply.
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

private:
    std::vector<WindowState> undo_;
    std::vector<WindowState> redo_;
};

}  // namespace korvelin::window
