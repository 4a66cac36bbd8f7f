// A coloured bar of the main window: a single border round a raised bevel of a given width.
// Child controls are placed relative to the bar's top-left corner.
#pragma once

#include <QColor>
#include <QWidget>

namespace korvelin::window {

class BarPanel : public QWidget {
    Q_OBJECT
public:
    BarPanel(const QColor& colour, int bevelWidth, QWidget* parent);
    int bevelWidth() const { return bevelWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int bevelWidth_;
};

}  // namespace korvelin::window
