// The information window: what the program does and how to reach its authors. It holds one
// read-only text and is opened modally over the main window; the choice of the window's language
// sits in the text's top right corner, beside its title.
#pragma once

#include <QDialog>

class QComboBox;
class QTextEdit;

namespace korvelin::window {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QTextEdit* Memo1 = nullptr;
    // Čeština or English: remembered for the next start (KORVELIN_LANG overrides it).
    QComboBox* ComboLanguage = nullptr;

private:
    void createLanguageChoice();
};

}  // namespace korvelin::window
