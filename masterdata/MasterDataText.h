#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QWidget;

// Texts of the master-data windows.
namespace MasterDataText
{
// The trimmed text as an SQL literal, or NULL when it is empty: descriptions are stored so.
QString textOrNull(const QString& text);
// Shows the message of a refusal code; a code without a message shows nothing.
void showMessage(QWidget* parent, qint16 code,
                 std::initializer_list<std::pair<qint16, const char*>> messages);
} // namespace MasterDataText
