#include "app/window/QtDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace korvelin::window {

namespace {

// Message boxes carry the application's name as their caption; the program sets no title of its own.
QString boxCaption()
{
    return QCoreApplication::applicationName();
}

}  // namespace

// The kind's own files are offered first; "Všechny soubory (*)" stays one choice away.
std::optional<std::string> QtDialogs::openFile(QWidget* parent, FileKind kind, const std::string& folder)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name is returned as typed, whether or not such a file exists; loading reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFiltersFor(kind));
    if (!folder.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

// The window asks about replacing a file itself, through `ask`, so that it can be scripted.
std::optional<std::string> QtDialogs::saveFile(QWidget* parent, const std::string& proposed)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFiltersFor(FileKind::Hpgl));
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(proposed)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

bool QtDialogs::ask(QWidget* parent, const QString& question, const QString& advice)
{
    QMessageBox box(QMessageBox::Question, boxCaption(), question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setInformativeText(advice);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::showMessage(QWidget* parent, const QString& text, const QString& advice)
{
    QMessageBox box(QMessageBox::NoIcon, boxCaption(), text, QMessageBox::Ok, parent);
    box.setInformativeText(advice);
    box.exec();
}

void QtDialogs::showError(QWidget* parent, const QString& text, const QString& advice)
{
    QMessageBox box(QMessageBox::Critical, boxCaption(), text, QMessageBox::Ok, parent);
    box.setInformativeText(advice);
    box.exec();
}

}  // namespace korvelin::window
