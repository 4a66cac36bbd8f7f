// The information window: what the program does and how to reach its authors. It holds one
// read-only text and is opened modally over the main window.
#pragma once

#include <QDialog>

class QTextEdit;

namespace korvelin::window {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QTextEdit* Memo1 = nullptr;
};

}  // namespace korvelin::window
