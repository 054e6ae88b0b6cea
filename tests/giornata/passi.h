#pragma once
// The day's steps, in the order the day runs them (test_giornata.cpp).

namespace velmo::giornata {

void passo1Login(); // the program started, the login typed
void passo1(); // register in and out, print the receipt
void passo2(); // assign, take in charge, transmit, take back, close the practice
void passo3(); // scan two pages, view them, add and open an attachment
void passo4(); // a provisional e-mail registration from the desk, a notice sent
void passo5(); // a deadline and a diary entry in the due lists
void passo6(); // an emergency session registered, closed and transcribed
void passo7(); // a past-number registration, the definitive print and the CD export
void passo8(); // a new office and an operator with rights
void passo9(); // a registration of the former body's archive opened

} // namespace velmo::giornata
