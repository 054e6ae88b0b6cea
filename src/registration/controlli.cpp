#include "registration/controlli.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace velmo::registration {

bool scriviTesto(QWidget& forma, const QString& nome, const QString& testo)
{
    QWidget* c = forma.findChild<QWidget*>(nome);
    if (auto* casella = qobject_cast<QLineEdit*>(c))
        casella->setText(testo);
    else if (auto* etichetta = qobject_cast<QLabel*>(c))
        etichetta->setText(testo);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(c))
        area->setPlainText(testo);
    else
        return false;
    return true;
}

} // namespace velmo::registration
