/*
 * Two helpers for master-data texts: one turns a description into a quoted SQL literal or NULL,
 * the other finds a refusal code's message in a list supplied by the caller.
 */
#include "masterdata/MasterDataText.h"

#include "common/MessageBox.h"
#include "dataaccess/modMain.h"

namespace MasterDataText
{

QString textOrNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("NULL") : modMain::quoteSql(trimmed);
}

void showMessage(QWidget* parent, qint16 code, std::initializer_list<std::pair<qint16, const char*>> messages)
{
    // The first pair with a matching code wins; later pairs with the same code are never shown.
    for (const auto& [c, text] : messages)
        if (c == code) {
            MessageBox::message(parent, QString::fromUtf8(text));
            return;
        }
}

} // namespace MasterDataText
