#pragma once
// The document fields of the registration window and of the recovery windows: dates and
// times, correspondent, document type, subject, department, office, component, privacy
// and the sender's own reference, laid out alike in each window's data frame. A window
// holds them by deriving from CampiDocumento.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/textbox.h"

#include <functional>

class QGridLayout;

namespace velmo::registration {

struct CampiDocumento {
    ui::TEditBox* DataRegistrazione = nullptr;
    ui::TEditBox* OraProtocollo = nullptr;
    ui::TEditBox* DataRicezione = nullptr;
    ui::TextBox* OraRicezione = nullptr;
    ui::CommandButton* CmdMitt = nullptr;
    ui::TextBox* CodiceMitDest = nullptr;
    ui::Label* DescMitDest = nullptr;
    ui::TextBox* CodTipoDoc = nullptr;
    ui::Label* DescTipoDoc = nullptr;
    ui::TextArea* Oggetto = nullptr;
    ui::TextBox* CodSedeRic = nullptr;
    ui::Label* DescSedeRic = nullptr;
    ui::TextBox* CodUfficio = nullptr;
    ui::Label* DescUfficio = nullptr;
    ui::TextBox* CodOperatore = nullptr;
    ui::Label* DescOperatore = nullptr;
    ui::CheckBox* Check1 = nullptr;
    ui::Frame* Frame4 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::TextBox* Text1 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::TEditBox* Text2 = nullptr;
};

// Builds the fields into `c`, children of `frame`, laid out in its grid `g` from row
// `riga` on (columns 0 captions and buttons, 1 codes, 2 and 3 descriptions), and moves
// `riga` past them. Captions are elements 2, 3, 5, 8, 9, 10 and 14 of `Label`; the
// department's reads `didascaliaDipartimento`. The cell left of the subject is filled by
// `sinistraOggetto` with the subject's row.
void costruisciCampiDocumento(ui::Frame* frame, QGridLayout* g, int& riga, ui::ControlArray<ui::Label>& Label,
                              const QString& didascaliaDipartimento, const std::function<void(int)>& sinistraOggetto,
                              CampiDocumento& c);

// A level-6 operator registers for his own department and office only: their codes are
// locked for him and open to every other level.
void bloccaPerLivello(CampiDocumento& c, int livello);

} // namespace velmo::registration
