#include "app/window/ErrorText.h"

namespace korvelin::window {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString errorBoxText(const std::string& message)
{
    return errorBoxText(QString::fromStdString(message));
}

}  // namespace korvelin::window
