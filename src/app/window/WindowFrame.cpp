#include "app/window/WindowFrame.h"

#include "app/window/StatusBar.h"

#include <QResizeEvent>

namespace korvelin::window {

WindowFrame::WindowFrame() : statusBar_(new StatusBar(this))
{
    setObjectName(QStringLiteral("WindowFrame"));
}

void WindowFrame::holdForm(QWidget* form)
{
    form_ = form;
    form_->setParent(this);
    // The form keeps a window of its own inside the frame, as it had as a top-level window:
    // events sent to that window still reach its controls.
    form_->setAttribute(Qt::WA_NativeWindow);
    form_->move(0, 0);
    formResized();
}

void WindowFrame::formResized()
{
    const QSize wanted(form_->width(), form_->height() + StatusBar::Height);
    if (size() != wanted)
        resize(wanted);
    placeBar();
}

void WindowFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!form_)
        return;
    const QSize formSize(width(), std::max(0, height() - StatusBar::Height));
    if (form_->size() != formSize)
        form_->resize(formSize);
    placeBar();
}

void WindowFrame::placeBar()
{
    statusBar_->setGeometry(0, form_->height(), width(), StatusBar::Height);
}

}  // namespace korvelin::window
