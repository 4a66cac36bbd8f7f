// The top-level window around the main form: the form keeps its designed client area of
// 800 x 696 with every control at its place, and the status bar lies below it; the window is
// taller by the bar's height. A resize of either the frame or the form resizes the other.
#pragma once

#include <QWidget>

namespace korvelin::window {

class StatusBar;

class WindowFrame : public QWidget {
    Q_OBJECT
public:
    WindowFrame();

    StatusBar* statusBar() const { return statusBar_; }
    // Takes `form` in at the top; the frame follows its size from then on.
    void holdForm(QWidget* form);
    // The form's size changed: the frame grows or shrinks with it.
    void formResized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* form_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    void placeBar();
};

}  // namespace korvelin::window
