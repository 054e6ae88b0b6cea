#pragma once
// What the viewers of a scanned document do alike with their imaging control and their
// page, print and save controls: the first display of a staged file, paging, the page
// chooser, printing a page range and saving the image. Each viewer holds controls of the
// same names and hands them over in one ControlliVisore.

#include "platform/imaging/pageview.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"

#include <QString>

class QWidget;

namespace velmo::documents {

inline const QString MsgValoreNumerico = QStringLiteral("indicare un valore numerico");
inline const QString MsgPartenzaOltreTotale =
    QStringLiteral("la pagina di partenza non può essere superiore al numero totale di pagine del documento ");
inline const QString MsgPartenzaOltreFinale =
    QStringLiteral("la pagina di partenza non può essere superiore alla pagina finale del documento ");
inline const QString MsgRegistrazioneEffettuata = QStringLiteral("Registrazione effettuata");

struct ControlliVisore {
    imaging::PageView* ImgEdit1;
    ui::TextBox* TxtNpag;
    ui::Label* LblPagina;
    ui::ComboBox* Combo1;
    ui::TextBox* TextI;
    ui::TextBox* TextF;
    ui::ControlArray<ui::CommandButton>* Bottone; // 1 previous, 2 next, 3 print
};

// The file into the control at 50 % from page 1, the page count, one chooser entry per
// page (the first selected), "Pagina 1", previous and next enabled only for more than
// one page, printing enabled with the range 1 to the last page. The caller displays.
void mostraDocumento(const ControlliVisore& c, const QString& file);

// One page back or on, when there is one, with "Pagina n" and the display.
void paginaPrecedente(const ControlliVisore& c);
void paginaSuccessiva(const ControlliVisore& c);

// The page chosen in Combo1, when it differs from the current one; LblPagina stays.
void scegliPagina(const ControlliVisore& c);

// Prints TextI to TextF after the checks, each refusal told with the focus on its box;
// a last page beyond the document is cut to it.
void stampaPagine(const ControlliVisore& c);

// On closing: the pointer back to normal, the control emptied and the file it showed
// deleted (a control that shows no file deletes nothing).
void chiudiDocumento(imaging::PageView& ImgEdit1);

// The save dialog (named "Cdiag1") on `proposto` in `iniziale`. A chosen file that is not
// the bare proposal receives a copy of the shown image and "Registrazione effettuata" is
// told; a cancelled dialog does nothing. Answers the file written, "" when none. Raises
// the engine's file errors (53 no image shown, 75 the copy failed).
QString salvaDocumento(QWidget* padre, const ControlliVisore& c, const QString& proposto, const QString& iniziale);

} // namespace velmo::documents
