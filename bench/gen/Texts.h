#pragma once
// Free texts shared by the areas: month names, remarks and picture paths.

#include "Rng.h"

#include <QString>

inline constexpr const char* kMonths[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                          "Juli", "August", "September", "Oktober", "November", "Dezember"};

inline constexpr const char* kRemarks[] = {
    "Rechnung liegt im Ordner „Haushalt“, Fach Ä–F.",
    "Rückfrage beim Händler wegen Gewährleistung – noch offen.",
    "Bar bezahlt, Quittung fehlt; bitte nachreichen!",
    "Laut Herrn O'Brien ist die Lieferung vollständig.",
    "Größe passt nicht, Umtausch bis Ende des Monats möglich.",
    "Geschenk von Tante Ännchen zum 50. Geburtstag.",
    "Über's Wochenende erledigt; Kosten geteilt mit Familie D'Angelo.",
    "Zustand: sehr gut, leichte Gebrauchsspuren an der Rückseite.",
    "Preis inkl. 19 % MwSt. und Versand (4,95 €).",
    "Nächste Fälligkeit im übernächsten Monat prüfen.",
    "Mehrzeilige Notiz:\nerste Zeile mit Umlauten äöü ÄÖÜ ß\nzweite Zeile mit \"Anführungszeichen\" und 'Hochkommas'.",
    "Termin verschoben, neuer Termin folgt schriftlich.",
    "Garantie verlängert um 2 Jahre (Zusatzvertrag Nr. 4711-ÄÖ).",
    "Kostenübernahme durch die Versicherung beantragt.",
    "Im Keller hinter dem Regal – beschriftet mit „Grün“.",
};

// A remark in about percent of the rows, an empty text in a few, Null in the rest.
QString MaybeRemark(Rng& rng, int percent);

// A text in about percent of the rows, Null otherwise. The second form
// makes the text only when it is used.
QString Sometimes(Rng& rng, int percent, const QString& text);
template <typename Make>
QString Sometimes(Rng& rng, int percent, Make make)
{
    return rng.chance(percent) ? QString(make()) : QString();
}

// The path of a file in the household's document folders, e.g.
// FilePath(rng, "Bilder/Urlaub", "jpg").
QString FilePath(Rng& rng, const char* folder, const char* extension);

// An amount with a factor for the year it was paid in: prices rise by about
// two percent a year over the twenty years.
double Priced(double amount, int year);
