/*
 * Paints the pictures of the start screens with QPainter. EntryCards() holds each place in twips
 * with its German and English label; EntryPicture() turns a place into pixels through pixels() and
 * has drawCard() paint the card there. Because the drawing reads its places from the same table
 * that describes the hot spots, moving an entry moves its card too. Nothing is kept between calls
 * except that table, which is built once.
 */
#include "frame/StartPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace frame {

namespace {

QRect pixels(const QRect& twipsRect)
{
    // Whole-number division drops any fraction. The place {1080, 1320, 1335, 1575} of imgRezept
    // becomes x 72, y 88, 89 wide and 105 high.
    return QRect(twipsRect.x() / 15, twipsRect.y() / 15, twipsRect.width() / 15, twipsRect.height() / 15);
}

void drawCard(QPainter& p, const QRect& place, const QString& label)
{
    // The card is inset by 6 pixels at each side and 4 at the top. A place of 89 x 105 gives a
    // card of 77 x 101, and the text rectangle inside it is then 73 wide.
    const QRect card = place.adjusted(6, 4, -6, 0);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 4, 4);
    p.setPen(QColor(0, 0, 128));
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The largest letters with which every word fits the card.
    const QRect text = card.adjusted(2, 6, -2, -3);
    // Only the width of single words is tested, since the text wraps at spaces; the height is not.
    // When no size fits, the loop runs out with the font at 6 pixels and the label is drawn at
    // that size.
    for (int size = 11; size >= 6; --size) {
        f.setPixelSize(size);
        const QFontMetrics metrics(f);
        bool fits = true;
        for (const QString& word : label.split(QLatin1Char(' ')))
            fits = fits && metrics.horizontalAdvance(word) <= text.width();
        if (fits)
            break;
    }
    p.setFont(f);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
}

} // namespace

const std::vector<Card>& EntryCards()
{
    // Static, so the returned reference stays valid for callers. An empty English label, as for
    // imgBildArchiv and imgReiseArchiv, leaves the card out of the English picture only.
    static const std::vector<Card> cards = {
        {"imgRezept", {1080, 1320, 1335, 1575}, "Rezepte", 15, "frmRecipe", true, "Rezepte", "Recipes"},
        {"imgBildArchiv", {3360, 720, 1095, 1215}, "Bildarchiv", 3, "frmBildArchiv", false, "Bildarchiv", ""},
        {"imgAnwenderDaten", {4440, 240, 1335, 1455}, "Persönliche Daten", 12, "frmUserData", false,
         "Persönliche Daten", "Personal data"},
        {"imgCDVideo", {5880, 960, 1215, 1455}, "CD's/Videos/DVD's/Bücher/Datenträger", 5, "frmCDVideo", true,
         "CD / Video / DVD", "CD / Video / DVD"},
        {"imgWeine", {7080, 1440, 1215, 1215}, "Weinkeller", 19, "frmWines", true, "Weinkeller", "Wine cellar"},
        {"imgAdressen", {3120, 1920, 1455, 1335}, "Ansprechpartner / Adressen", 1, "frmAddress", true, "Adressen",
         "Addresses"},
        {"imgReiseArchiv", {4560, 2640, 1095, 1215}, "Reisearchiv", 13, "frmReise", true, "Reisearchiv", ""},
        {"imgVersicherung", {6120, 2640, 1335, 1335}, "Versicherungen", 17, "frmInsurance", true, "Versicherungen",
         "Travel"},
        {"imgKasse", {2880, 3240, 1335, 1455}, "Haushaltsbuch", 8, "frmKasse", true, "Haushaltsbuch",
         "Household book"},
        {"imgInventar", {4800, 3840, 1215, 1335}, "Inventar", 9, "frmInventar", true, "Inventar", "Inventory"},
    };
    return cards;
}

QPixmap EntryPicture(bool english)
{
    QPixmap picture(678, 480);
    picture.fill(QColor(0, 200, 200));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The heading stands left of the cards.
    QFont heading(QStringLiteral("Sans Serif"));
    heading.setPixelSize(15);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(QColor(0, 0, 96));
    p.drawText(QRect(10, 4, 205, 42), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               english ? QStringLiteral("Choose a program area") : QStringLiteral("Wählen Sie einen Programmbereich"));
    heading.setPixelSize(11);
    heading.setBold(false);
    p.setFont(heading);
    p.drawText(QRect(10, 46, 205, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               english ? QStringLiteral("Please click the card you want")
                       : QStringLiteral("Bitte klicken Sie auf die gewünschte Karte"));
    // The box behind the cards, its front below them.
    QLinearGradient red(0, 120, 0, 470);
    red.setColorAt(0, QColor(200, 30, 30));
    red.setColorAt(1, QColor(120, 0, 0));
    p.setBrush(red);
    p.setPen(QPen(QColor(80, 0, 0), 2));
    p.drawRoundedRect(QRect(50, 70, 440, 390), 12, 12);
    for (const Card& card : EntryCards()) {
        // The labels are stored as UTF-8 bytes; any other conversion would garble the umlaut in
        // "Persönliche Daten".
        const QString label = QString::fromUtf8(english ? card.englishLabel : card.germanLabel);
        if (!label.isEmpty())
            drawCard(p, pixels(card.twipsRect), label);
    }
    // Painted after the cards, so the front would cover a card reaching below y 400. The lowest
    // one, imgInventar, ends at 256 + 89 = 345 and stays clear of it.
    p.setBrush(QColor(150, 0, 0));
    p.drawRect(QRect(50, 400, 440, 60));
    QFont product(QStringLiteral("Serif"));
    product.setPixelSize(30);
    product.setBold(true);
    p.setFont(product);
    p.setPen(QColor(255, 220, 120));
    p.drawText(QRect(50, 400, 440, 60), Qt::AlignCenter, QStringLiteral("VELUNDA"));
    // The exit key.
    const QRect key = pixels(ExitKeyTwips).adjusted(8, 8, -8, -8);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(key, 10, 10);
    QFont keyFont(QStringLiteral("Sans Serif"));
    keyFont.setPixelSize(18);
    keyFont.setBold(true);
    p.setFont(keyFont);
    p.setPen(Qt::black);
    p.drawText(key, Qt::AlignCenter, english ? QStringLiteral("Exit") : QStringLiteral("Ende"));
    return picture;
}

QPixmap SponsorLogo()
{
    QPixmap logo(121, 66);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath wing;
    // The second curve ends at the starting point (10, 50), which closes the outline for the fill.
    wing.moveTo(10, 50);
    wing.cubicTo(30, 5, 60, 5, 70, 30);
    wing.cubicTo(60, 20, 40, 25, 10, 50);
    p.fillPath(wing, QColor(0, 90, 160));
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 60, 120));
    p.drawText(QRect(36, 4, 84, 26), Qt::AlignCenter, QStringLiteral("VELUNDA"));
    return logo;
}

QCursor HouseCursor()
{
    QPixmap house(32, 32);
    // A new pixmap has undefined contents, so without this fill the area round the house would not
    // be reliably transparent.
    house.fill(Qt::transparent);
    QPainter p(&house);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(16, 2), QPointF(30, 14)}));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(6, 14, 20, 16));
    p.setBrush(QColor(120, 70, 20));
    p.drawRect(QRectF(13, 20, 6, 10));
    // The hot spot (16, 2) is the tip of the roof drawn above; moving one means moving the other.
    return QCursor(house, 16, 2);
}

} // namespace frame
