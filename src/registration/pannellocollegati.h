#pragma once
// The links panel of the registration window and of the recovery windows: the list of
// the registrations linked to the one shown, the detail of the one double-clicked and its
// buttons. Built hidden, a child of the window, placed by the window over its frames.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"

namespace velmo::registration {

struct PannelloCollegati {
    ui::PictureBox* PicCollegati = nullptr;
    ui::Label* Label4 = nullptr;
    ui::ListView* LWCollegati = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::TextBox* T0 = nullptr;
    ui::TextBox* T1 = nullptr;
    ui::TextBox* T2 = nullptr;
    ui::TextBox* T3 = nullptr;
    ui::TextBox* T4 = nullptr;
    ui::TextBox* T5 = nullptr;
    ui::TextBox* T6 = nullptr;
    ui::TextBox* T7 = nullptr;
    ui::TextBox* T10 = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Label* Label10 = nullptr;
    ui::CommandButton* CmdNCollega = nullptr;
    ui::CommandButton* CmdCancella = nullptr;
    ui::CommandButton* CmdDoc = nullptr;
    ui::CommandButton* CmdEsci = nullptr;
};

// Builds the panel as a child of `finestra` into `c` (a window holds the panel's controls
// by deriving from PannelloCollegati).
void costruisciPannelloCollegati(QWidget* finestra, PannelloCollegati& c);

// The detail of one linked registration: type, number, date, document type,
// correspondent, subject, receiving department, office, notes and privacy flag.
QString istruzioneDettaglioCollegato(const QString& ente, const QString& tipo, const QString& numero);

} // namespace velmo::registration
