/*
 * Keeps the word tables next to the functions that draw from them, so other generators can pick
 * from a table directly or ask for a finished name, address line or number. A pick takes one draw
 * and uses the table's length as its range. Adding, removing or moving an entry therefore changes
 * which text a given seed yields, though not how many draws a pick costs. The tables are inline,
 * so including this header in several source files still leaves one copy of each.
 */
#pragma once
// Names, places and contact details of the people and firms the household
// deals with. Names carry umlauts and apostrophes on purpose.

#include "Rng.h"

#include <QString>

// One row ties a town to its codes, so an address and a phone number built from the same Place
// agree. The pointers refer to string literals and need no freeing.
struct Place {
    // Text rather than a number, because a leading zero counts: "01067" would turn into 1067.
    const char* plz;
    const char* ort;
    // Phone puts this in front of the drawn number, with its leading zero and without a separator
    // of its own.
    const char* vorwahl;
};

// A town listed with two codes is drawn twice as often as one listed once: Köln, Hamburg, Berlin
// and München each have two rows. Keep the three values of a row together when editing, since
// nothing checks that they match.
inline constexpr Place kPlaces[] = {
    {"50667", "Köln", "0221"}, {"50935", "Köln", "0221"}, {"53111", "Bonn", "0228"},
    {"40213", "Düsseldorf", "0211"}, {"45127", "Essen", "0201"}, {"44135", "Dortmund", "0231"},
    {"48143", "Münster", "0251"}, {"33602", "Bielefeld", "0521"}, {"30159", "Hannover", "0511"},
    {"20095", "Hamburg", "040"}, {"22767", "Hamburg", "040"}, {"28195", "Bremen", "0421"},
    {"24103", "Kiel", "0431"}, {"23552", "Lübeck", "0451"}, {"10115", "Berlin", "030"},
    {"10999", "Berlin", "030"}, {"14467", "Potsdam", "0331"}, {"01067", "Dresden", "0351"},
    {"04109", "Leipzig", "0341"}, {"99084", "Erfurt", "0361"}, {"07743", "Jena", "03641"},
    {"06108", "Halle (Saale)", "0345"}, {"39104", "Magdeburg", "0391"}, {"18055", "Rostock", "0381"},
    {"60311", "Frankfurt am Main", "069"}, {"65183", "Wiesbaden", "0611"}, {"55116", "Mainz", "06131"},
    {"64283", "Darmstadt", "06151"}, {"34117", "Kassel", "0561"}, {"35037", "Marburg", "06421"},
    {"68159", "Mannheim", "0621"}, {"69117", "Heidelberg", "06221"}, {"76133", "Karlsruhe", "0721"},
    {"70173", "Stuttgart", "0711"}, {"72070", "Tübingen", "07071"}, {"79098", "Freiburg im Breisgau", "0761"},
    {"78462", "Konstanz", "07531"}, {"89073", "Ulm", "0731"}, {"80331", "München", "089"},
    {"81667", "München", "089"}, {"86150", "Augsburg", "0821"}, {"90402", "Nürnberg", "0911"},
    {"91054", "Erlangen", "09131"}, {"93047", "Regensburg", "0941"}, {"97070", "Würzburg", "0931"},
    {"96047", "Bamberg", "0951"}, {"94032", "Passau", "0851"}, {"83022", "Rosenheim", "08031"},
    {"66111", "Saarbrücken", "0681"}, {"54290", "Trier", "0651"}, {"56068", "Koblenz", "0261"},
    {"37073", "Göttingen", "0551"}, {"38100", "Braunschweig", "0531"}, {"26122", "Oldenburg", "0441"},
    {"49074", "Osnabrück", "0541"}, {"52062", "Aachen", "0241"}, {"42103", "Wuppertal", "0202"},
    {"57072", "Siegen", "0271"}, {"59494", "Soest", "02921"}, {"25813", "Husum", "04841"},
};

// Used for people and for firms alike, so an entry must read well after a given name and after a
// trade. Some hold spaces, hyphens or apostrophes, which MailAddress treats differently: "de la
// Cruz" becomes "de.la.cruz", "Müller-Lüdenscheidt" keeps its hyphen, and "O'Neill" becomes
// "oneill".
inline constexpr const char* kSurnames[] = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
    "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
    "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer", "Huber",
    "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert",
    "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger", "Winkler", "Roth", "Beck", "Lorenz",
    "Baumann", "Franke", "Albrecht", "Schuster", "Simon", "Ludwig", "Böhm", "Winter", "Kraus", "Martin",
    "Schumacher", "Krämer", "Vogt", "Stein", "Jäger", "Otto", "Sommer", "Groß", "Seidel", "Heinrich",
    "Brandt", "Haas", "Schreiber", "Graf", "Schulte", "Dietrich", "Ziegler", "Kuhn", "Kühn", "Pohl",
    "Engel", "Horn", "Busch", "Bergmann", "Thomas", "Voigt", "Sauer", "Arnold", "Wolff", "Pfeiffer",
    "O'Brien", "D'Angelo", "O'Neill", "Dell'Orto", "D'Souza", "Yılmaz", "Öztürk", "Kaya", "Nowak",
    "Kowalski", "Wiśniewski", "Nguyen", "Rossi", "García", "Papadopoulos", "Jovanović", "de la Cruz",
    "von Bülow", "zu Löwenstein", "Müller-Lüdenscheidt", "Große-Wöstmann", "Däubler", "Übelhör",
};

// PersonName chooses between this list and kFemaleNames by an even toss, so the length of one list
// does not affect how often the other is used.
inline constexpr const char* kMaleNames[] = {
    "Jürgen", "Günter", "Klaus", "Hans-Peter", "Stefan", "Thomas", "Michael", "Andreas", "Jörg", "Uwe",
    "Björn", "Sören", "Jens", "Matthias", "Frank", "Ralf", "Dieter", "Horst", "Werner", "Karl-Heinz",
    "Lukas", "Jonas", "Leon", "Finn", "Elias", "Noah", "Paul", "Ben", "Maximilian", "Felix",
    "Mehmet", "Piotr", "Seán", "Giuseppe", "José", "René", "André", "Jérôme", "Ole", "Malte",
};

// Accents outside the German umlauts lose their mark in a mail address, as in "Chloé" to "chloe"
// and "Ayşe" to "ayse".
inline constexpr const char* kFemaleNames[] = {
    "Ursula", "Brigitte", "Renate", "Gisela", "Monika", "Sabine", "Petra", "Claudia", "Andrea", "Susanne",
    "Birgit", "Jutta", "Anke", "Heike", "Kerstin", "Katrin", "Nicole", "Julia", "Anna", "Lena",
    "Marie", "Sophie", "Hannah", "Emilia", "Mia", "Lea", "Charlotte", "Johanna", "Luise", "Greta",
    "Ayşe", "Agnieszka", "Siobhán", "Francesca", "Inés", "Chloé", "Zoë", "Ännchen", "Doris", "Gudrun",
};

// Street names without a house number; StreetLine adds a space and the number, so an entry must
// not end in either.
inline constexpr const char* kStreets[] = {
    "Hauptstraße", "Schulstraße", "Gartenstraße", "Bahnhofstraße", "Dorfstraße", "Bergstraße", "Birkenweg",
    "Lindenstraße", "Kirchstraße", "Waldstraße", "Ringstraße", "Schillerstraße", "Goethestraße", "Mühlenweg",
    "Am Sportplatz", "Jahnstraße", "Wiesenweg", "Rosenstraße", "Blumenstraße", "Mozartstraße", "Am Bäckerhof",
    "Königsallee", "Lessingstraße", "Friedrich-Ebert-Straße", "Im Grünen Winkel", "Heinrich-Heine-Allee",
    "Über den Höfen", "Zur Alten Mühle", "Kölner Straße", "Münchener Straße", "Grüner Weg", "Löwenplatz",
};

// Firm names are made of a family name and one of these.
inline constexpr const char* kFirmSuffixes[] = {
    "GmbH", "GmbH & Co. KG", "& Söhne", "e.K.", "AG", "OHG", "und Partner", "Nachf.",
};

// Comes first in a firm name, followed by a surname and a suffix, each joined by one space.
inline constexpr const char* kTrades[] = {
    "Sanitär", "Elektro", "Malerbetrieb", "Dachdecker", "Schreinerei", "Autohaus", "Steuerberatung",
    "Rechtsanwälte", "Zahnarztpraxis", "Hausarztpraxis", "Physiotherapie", "Bäckerei", "Metzgerei",
    "Gärtnerei", "Buchhandlung", "Optiker", "Reisebüro", "Fahrschule", "Tierarztpraxis", "Hausverwaltung",
    "Immobilien", "Versicherungsbüro", "Getränkehandel", "Fliesenleger", "Heizungsbau", "Computerservice",
};

// The reference points into kPlaces, so it stays valid for the whole run and can be kept without a
// copy.
const Place& RandomPlace(Rng& rng);
QString PersonName(Rng& rng);            // "Jürgen Weiß"
QString FirmName(Rng& rng);              // "Elektro Köhler GmbH"
QString StreetLine(Rng& rng);            // "Lindenstraße 12a"
// Takes the place instead of drawing one, so that the caller can reuse the one from the address.
// The number after the code has six or seven digits and never starts with zero.
QString Phone(Rng& rng, const Place& place);
// Seven or eight digits follow one of eight fixed prefixes.
QString Mobile(Rng& rng);
// Only localPart is rewritten; domain is appended as given, so it must already be a valid host
// name.
QString MailAddress(const QString& localPart, const QString& domain);   // transliterated, lower case
