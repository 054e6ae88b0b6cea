/*
 * Opens forms by name and fills their controls by object name, so callers need not know the form's
 * class; the viewer of scanned documents is opened through these two steps.
 */
#include "registration/controlli.h"

#include "platform/ui/forms/form.h"
#include "platform/variant/vb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace velmo::registration {

bool scriviTesto(QWidget& forma, const QString& nome, const QString& testo)
{
    QWidget* c = forma.findChild<QWidget*>(nome);
    // An unknown name gives a null pointer, which qobject_cast passes on as null, so that case
    // falls through to false.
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

bool apriModale(const QString& nome, const std::function<void(ui::Form&)>& prepara)
{
    std::unique_ptr<ui::Form> forma = ui::createForm(nome);
    if (!forma)
        return false;
    if (prepara)
        prepara(*forma);
    // The form is destroyed on return, so prepara has to set its values before this call.
    forma->showModal();
    return true;
}

void apriDocumentiScannerizzati(const QString& numero, const QString& tipo, const QString& area)
{
    apriModale(QStringLiteral("FrmVisDocu1"), [&](ui::Form& visore) {
        if (!area.isEmpty())
            visore.setTag(area);
        visore.setMember("RegistrazioneEmergenza", false);
        visore.setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
        // The number is cut by position, counted from 1: "20230000045" gives "2023" and "0000045".
        scriviTesto(visore, QStringLiteral("txtAnno"), vb::Mid(numero, 1, 4));
        scriviTesto(visore, QStringLiteral("TxtNumero"), vb::Mid(numero, 5, 7));
        scriviTesto(visore, QStringLiteral("TxtEU"), tipo);
    });
}

} // namespace velmo::registration
