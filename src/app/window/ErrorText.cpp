/*
 * Turns a failure into the text of its error box. The message gets its closing period first, then
 * a second line names the subject if there is one. A subject without a kind yields an empty line,
 * and the box then holds the message alone.
 */
#include "app/window/ErrorText.h"

#include <QCoreApplication>
#include <QFile>

namespace korvelin::window {

QString errorBoxText(const QString& message)
{
    // The test is by character code, so letters, digits and "…" get a period, while "!", ")" and
    // "." itself do not. The empty check must come first, because back() needs a character.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString errorBoxText(const std::string& message)
{
    return errorBoxText(QString::fromStdString(message));
}

QString subjectLine(const ErrorSubject& subject)
{
    // A path holds bytes in the file system's encoding, while the other names are read as UTF-8.
    const QString name = subject.kind == ErrorSubject::Kind::File
                             ? QFile::decodeName(QByteArray::fromStdString(subject.name))
                             : QString::fromStdString(subject.name);
    switch (subject.kind) {
    case ErrorSubject::Kind::File:
        return name;
    case ErrorSubject::Kind::Box:
        // The box is named by its caption, as the window shows it.
        return QCoreApplication::translate("ErrorText", "Pole „%1“")
            .arg(QCoreApplication::translate("korvelin::window::TForm1", subject.name.c_str()));
    case ErrorSubject::Kind::Tool:
        return QCoreApplication::translate("ErrorText", "Průměr nástroje %1").arg(name);
    case ErrorSubject::Kind::None:
        break;
    }
    return {};
}

QString errorBoxText(const Error& error)
{
    const QString text = errorBoxText(std::string(error.what()));
    const QString subject = subjectLine(error.subject());
    return subject.isEmpty() ? text : text + u'\n' + subject;
}

}  // namespace korvelin::window
