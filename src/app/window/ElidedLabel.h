// A one-line text of the status bar that never widens the window: a text longer than the label
// is shown cut with "…", and hovering shows the whole of it as a tool tip.
#pragma once

#include <QLabel>

namespace korvelin::window {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as painted: the whole text when it fits, else its start with "…".
    QString shownText() const;
    bool elided() const { return shownText() != text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace korvelin::window
