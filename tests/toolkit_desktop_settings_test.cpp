// The GTK desktop's choices read without GTK: when Qt would load its GTK 3
// theme, the settings manager's property and GTK's settings.ini files, and
// what the application takes from them.
#include "toolkit/DesktopSettings.h"
#include "toolkit/Platform.h"
#include "support/ScopedEnvironment.h"
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Three stages are tested apart: whether Qt would load its GTK theme, judged from environment
// variables; reading a settings property or an ini file into a TGtkSettings; and applying such a
// set to the QApplication. Both readers give the same type under GTK's own key names, so
// ApplyGtkSettings takes the result of either. TXSettingsProperty builds the binary input entry by
// entry in a chosen byte order. The last stage changes settings shared by the whole process, so
// its fixture puts them back after each test.
TEST(DesktopTheme, GtkThemeWouldLoadOnGtkDesktopsUnlessAThemeIsNamed)
{
    struct Case {
        const char* Desktop;         // XDG_CURRENT_DESKTOP, nullptr unset
        const char* Session;         // DESKTOP_SESSION
        const char* NamedTheme;      // QT_QPA_PLATFORMTHEME
        bool Gtk;
    };
    const Case cases[] = {
        {"GNOME", nullptr, nullptr, true},
        {"ubuntu:GNOME", nullptr, nullptr, true},  // Qt tries each name in turn
        {"X-Cinnamon", nullptr, nullptr, true},
        {"XFCE", nullptr, nullptr, true},
        {"KDE", nullptr, nullptr, false},
        {"sway", nullptr, nullptr, false},
        {nullptr, "gnome", nullptr, true},
        {nullptr, "openbox", nullptr, false},
        {nullptr, nullptr, nullptr, false},
        {"GNOME", nullptr, "gtk3", false},  // the user's theme, left alone
        {"GNOME", nullptr, "gnome", false},
    };
    for (const Case& c : cases) {
        // Keeps an unset variable apart from an empty one: a QByteArray made from nullptr would
        // merely be empty.
        const auto value = [](const char* text) {
            return text ? std::optional<QByteArray>(text) : std::nullopt;
        };
        // Each row names all five variables, the two not under test as nullopt, so that the
        // desktop on which the tests run cannot decide the outcome.
        const TScopedEnvironment environment({{"XDG_CURRENT_DESKTOP", value(c.Desktop)},
                                              {"DESKTOP_SESSION", value(c.Session)},
                                              {"QT_QPA_PLATFORMTHEME", value(c.NamedTheme)},
                                              {"KDE_FULL_SESSION", std::nullopt},
                                              {"GNOME_DESKTOP_SESSION_ID", std::nullopt}});
        EXPECT_EQ(QtWouldLoadGtkTheme(), c.Gtk)
            << "desktop " << (c.Desktop ? c.Desktop : "-") << ", session " << (c.Session ? c.Session : "-")
            << ", theme " << (c.NamedTheme ? c.NamedTheme : "-");
    }
}

// A _XSETTINGS_SETTINGS property as a settings manager writes it.
class TXSettingsProperty {
public:
    // Writes the 12-byte header: the byte order flag, three bytes of padding, the serial and the
    // count. The initialiser sets big_ before the body runs, since Card32 depends on it.
    explicit TXSettingsProperty(bool bigEndian) : big_(bigEndian)
    {
        data_.append(char(bigEndian ? 1 : 0));
        data_.append(3, '\0');
        Card32(7);  // serial
        Card32(0);  // count, filled in by Data()
    }
    // An entry of type 0. The cast keeps the two's complement bits, so -250 is written as
    // 0xFFFFFF06 and the reader must take it back as signed.
    TXSettingsProperty& Int(const QByteArray& name, qint32 value)
    {
        Head(0, name);
        Card32(quint32(value));
        ++count_;
        return *this;
    }
    // The length written is that of the bare text, without its padding: "Adwaita" is announced as
    // 7 bytes but takes up 8.
    TXSettingsProperty& String(const QByteArray& name, const QByteArray& value)
    {
        Head(1, name);
        Card32(quint32(value.size()));
        Padded(value);
        ++count_;
        return *this;
    }
    // An entry of type 2, whose value is four 16-bit channels. With all eight bytes alike, byte
    // order makes no difference. It is there to be stepped over: a reader that got its size wrong
    // would lose the entries after it.
    TXSettingsProperty& Colour(const QByteArray& name)
    {
        Head(2, name);
        data_.append(8, '\x7f');
        ++count_;
        return *this;
    }
    // The count goes into a copy, so data_ keeps its zero and more entries can be added after a
    // call.
    QByteArray Data() const
    {
        QByteArray data = data_;
        // The count follows the flag, its padding and the serial: 1 + 3 + 4 = 8.
        uchar* count = reinterpret_cast<uchar*>(data.data() + 8);
        big_ ? qToBigEndian<quint32>(count_, count) : qToLittleEndian<quint32>(count_, count);
        return data;
    }

private:
    // The part that all entry types share: type, a zero byte, the name's 16-bit length, the padded
    // name and a serial. For "Gtk/FontName" that is 4 + 12 + 4 = 20 bytes, so the value starts on
    // a multiple of four.
    void Head(char type, const QByteArray& name)
    {
        data_.append(type);
        data_.append('\0');
        uchar length[2];
        big_ ? qToBigEndian<quint16>(quint16(name.size()), length)
             : qToLittleEndian<quint16>(quint16(name.size()), length);
        data_.append(reinterpret_cast<const char*>(length), 2);
        Padded(name);
        Card32(3);  // serial of the last change
    }
    void Card32(quint32 value)
    {
        uchar bytes[4];
        big_ ? qToBigEndian<quint32>(value, bytes) : qToLittleEndian<quint32>(value, bytes);
        data_.append(reinterpret_cast<const char*>(bytes), 4);
    }
    // Fills up to a multiple of four. The outer remainder handles bytes that already fit: 7 bytes
    // get one zero, while 12 get (4 - 0) % 4 = 0 rather than four.
    void Padded(const QByteArray& bytes)
    {
        data_.append(bytes);
        data_.append((4 - bytes.size() % 4) % 4, '\0');
    }

    bool big_;
    QByteArray data_;
    quint32 count_ = 0;
};

TEST(DesktopSettings, XSettingsInEitherByteOrderGiveGtksNamesForWhatGtkReads)
{
    for (const bool bigEndian : {false, true}) {
        // The colour and the unread theme name stand between wanted entries, so the later ones are
        // found only if both are passed over by their exact size.
        const QByteArray property = TXSettingsProperty(bigEndian)
                                        .String("Gtk/FontName", "Cantarell 11")
                                        .Colour("Gtk/ColorScheme")
                                        .Int("Net/CursorBlink", 0)
                                        .String("Net/ThemeName", "Adwaita")  // not read
                                        .Int("Net/DoubleClickTime", -250)
                                        .String("Net/IconThemeName", "Yaru")
                                        .Data();
        const TGtkSettings expected{
            {"gtk-font-name", QByteArray("Cantarell 11")},
            {"gtk-cursor-blink", 0},
            {"gtk-double-click-time", -250},
            {"gtk-icon-theme-name", QByteArray("Yaru")},
        };
        EXPECT_EQ(ParseXSettings(property), expected) << (bigEndian ? "big" : "little") << " endian";
    }
}

TEST(DesktopSettings, DamagedXSettingsKeepTheEntriesBeforeTheDamage)
{
    // The order matters: the intact integer comes first and the string last. "Cantarell 11" is 12
    // bytes and needs no padding, so cutting 5 leaves "Cantare" under a length that still says 12.
    const QByteArray whole = TXSettingsProperty(false)
                                 .Int("Net/DndDragThreshold", 12)
                                 .String("Gtk/FontName", "Cantarell 11")
                                 .Data();
    // Cut inside the font's value, and a count that claims more than is there.
    EXPECT_EQ(ParseXSettings(whole.left(whole.size() - 5)), (TGtkSettings{{"gtk-dnd-drag-threshold", 12}}));
    QByteArray overCounted = whole;
    // In little endian byte 8 is the lowest byte of the count, which goes from 2 to 200. Both real
    // entries must still be returned when the data runs out.
    overCounted[8] = char(200);
    EXPECT_EQ(ParseXSettings(overCounted).size(), 2u);
    // The first two are shorter than the 12-byte header; the third is long enough, but its byte
    // order flag is neither 0 nor 1.
    for (const QByteArray& junk : {QByteArray(), QByteArray(3, '\xff'), QByteArray(64, '\xff')})
        EXPECT_TRUE(ParseXSettings(junk).empty());
}

TEST(DesktopSettings, GtkIniGivesItsSettingsGroupOnly)
{
    // The font name also stands in another group, with a different value, to show that the group
    // is heeded. Spaces around the equals sign are dropped, "false" becomes the integer 0, and a
    // line without an equals sign is passed over.
    const QByteArray ini = "# a comment\n"
                           "[Other]\n"
                           "gtk-font-name=Ignored 8\n"
                           "[Settings]\n"
                           "gtk-font-name = DejaVu Serif 12\n"
                           "gtk-cursor-blink=false\n"
                           "gtk-cursor-blink-time=900\n"
                           "; another\n"
                           "gtk-icon-theme-name=hicolor\n"
                           "not a setting\n";
    const TGtkSettings expected{
        {"gtk-font-name", QByteArray("DejaVu Serif 12")},
        {"gtk-cursor-blink", 0},
        {"gtk-cursor-blink-time", 900},
        {"gtk-icon-theme-name", QByteArray("hicolor")},
    };
    EXPECT_EQ(ParseGtkIni(ini), expected);
}

// The field initialisers take the present values when the fixture is built, before the test's
// body, and TearDown writes them back even if an expectation failed. The QApplication must
// therefore exist before the fixture does.
class ApplyGtkSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QApplication::setFont(font_);
        QIcon::setThemeName(icons_);
        QApplication::setCursorFlashTime(flash_);
        QApplication::setDoubleClickInterval(doubleClick_);
        QApplication::setStartDragDistance(drag_);
    }

private:
    QFont font_ = QApplication::font();
    QString icons_ = QIcon::themeName();
    int flash_ = QApplication::cursorFlashTime();
    int doubleClick_ = QApplication::doubleClickInterval();
    int drag_ = QApplication::startDragDistance();
};

TEST_F(ApplyGtkSettingsTest, NothingSaidGivesGtksDefaults)
{
    // An empty set is not a request to leave things alone: the defaults replace whatever was in
    // force.
    ApplyGtkSettings({});
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Sans"));
    EXPECT_EQ(QApplication::font().pointSize(), 10);
    EXPECT_EQ(QApplication::cursorFlashTime(), 1200);
    EXPECT_EQ(QApplication::doubleClickInterval(), 400);
    EXPECT_EQ(QApplication::startDragDistance(), 8);
}

TEST_F(ApplyGtkSettingsTest, TheDesktopsChoicesAreApplied)
{
    ApplyGtkSettings({{"gtk-font-name", QByteArray("DejaVu Serif Bold 12.5")},
                      {"gtk-icon-theme-name", QByteArray("hicolor")},
                      {"gtk-cursor-blink-time", 900},
                      {"gtk-double-click-time", 250},
                      {"gtk-dnd-drag-threshold", 12}});
    // Qt's GNOME theme reads the size in whole points and the rest as the
    // family.
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("DejaVu Serif Bold"));
    // The half point of 12.5 is dropped, not rounded up.
    EXPECT_EQ(QApplication::font().pointSize(), 12);
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("hicolor"));
    EXPECT_EQ(QApplication::cursorFlashTime(), 900);
    EXPECT_EQ(QApplication::doubleClickInterval(), 250);
    EXPECT_EQ(QApplication::startDragDistance(), 12);

    // Blinking switched off wins over its time; a font name without a size
    // is no font.
    ApplyGtkSettings({{"gtk-cursor-blink", 0}, {"gtk-cursor-blink-time", 900},
                      {"gtk-font-name", QByteArray("Cantarell")}});
    // Zero is Qt's value for a cursor that does not flash.
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    // This is the family from the first call. A font name that cannot be used leaves the present
    // font in place, whereas a missing one, as in the test above, gives Sans 10.
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("DejaVu Serif Bold"));
}

}  // namespace
