/*
 * Gives the program the font, icon themes, caret blink, double-click time and drag distance that
 * GTK programs take from the desktop. Values come from GTK's settings.ini files and, on X11, from
 * the settings manager's window property; both parsers return a map keyed by GTK's names, holding
 * integers or byte strings. FollowDesktopSettings lays the property over the files, and
 * ApplyGtkSettings lays the result over GTK's defaults before handing it to Qt. The QApplication
 * must exist by then, as the platform name and the X connection are asked of it.
 */
#include "toolkit/DesktopSettings.h"
#include "toolkit/Platform.h"
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QStandardPaths>
#include <QtEndian>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// XSETTINGS names of the settings GTK reads, beside GTK's own names.
const std::map<QByteArray, QByteArray>& XSettingNames()
{
    // ParseXSettings drops a setting whose name is not listed here, so following another one takes
    // an entry here as well as a use in ApplyGtkSettings.
    static const std::map<QByteArray, QByteArray> names{
        {"Gtk/FontName", "gtk-font-name"},
        {"Net/IconThemeName", "gtk-icon-theme-name"},
        {"Net/FallbackIconTheme", "gtk-fallback-icon-theme"},
        {"Net/CursorBlink", "gtk-cursor-blink"},
        {"Net/CursorBlinkTime", "gtk-cursor-blink-time"},
        {"Net/DoubleClickTime", "gtk-double-click-time"},
        {"Net/DndDragThreshold", "gtk-dnd-drag-threshold"},
    };
    return names;
}

constexpr int Padded(int length)
{
    // Rounds up to a multiple of four, as strings in the property are padded: 5 becomes 8, 8 stays
    // 8.
    return (length + 3) & ~3;
}

// Reads the property's fields in its own byte order, and knows when it ran
// past the end.
class TReader {
public:
    // Keeps a reference, so the data must outlive the reader.
    explicit TReader(const QByteArray& data) : data_(data)
    {
        bigEndian_ = !data.isEmpty() && data[0] == 1;
    }
    bool Ok() const { return ok_; }
    void Skip(int count)
    {
        // A failed read leaves the position alone, and ok_ never turns true again, so one check of
        // Ok() covers a run of reads.
        if (count < 0 || data_.size() - at_ < count)
            ok_ = false;
        else
            at_ += count;
    }
    quint32 Card(int bytes)
    {
        // Takes 1, 2 or 4 bytes; a field reaching past the end reads as 0, which only Ok() tells
        // from a real 0.
        if (data_.size() - at_ < bytes) {
            ok_ = false;
            return 0;
        }
        const auto* p = reinterpret_cast<const uchar*>(data_.constData() + at_);
        at_ += bytes;
        if (bytes == 1)
            return *p;
        if (bytes == 2)
            return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }
    QByteArray Bytes(quint32 length)
    {
        if (quint32(data_.size() - at_) < length) {
            ok_ = false;
            return {};
        }
        QByteArray bytes = data_.mid(at_, qsizetype(length));
        // The padding counts as part of the field: a 7-byte string moves on by 8, and a missing
        // pad byte at the very end makes Ok() false.
        Skip(Padded(int(length)));
        return bytes;
    }

private:
    const QByteArray& data_;
    qsizetype at_ = 0;
    bool bigEndian_ = false;
    bool ok_ = true;
};

void ApplyFont(const QByteArray& name)
{
    // "Cantarell 11" as Qt's GNOME theme reads it: the family, then the size
    // in whole points.
    const QString text = QString::fromUtf8(name);
    const qsizetype split = text.lastIndexOf(u' ');
    // "Noto Sans 10.5" gives the family "Noto Sans" at 10 points. With no space, or no positive
    // number after the last one, the application font stays as it is.
    if (split <= 0)
        return;
    const int points = int(text.mid(split + 1).toFloat());
    if (points <= 0)
        return;
    QApplication::setFont(QFont(text.left(split), points));
}

// The settings manager's property on the X display Qt opened, or nothing.
QByteArray XSettingsProperty()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    // The manager of the screen the program opens on, as DISPLAY names it.
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    // Only a dot after the colon starts a screen number: ":0.1" is screen 1, while ":0" and
    // "a.b:0" are screen 0.
    if (dot > display.lastIndexOf(':'))
        screen = display.mid(dot + 1).toInt();
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray settings = "_XSETTINGS_SETTINGS";
    // Both requests go out before either reply is awaited, saving a round trip. The 1 asks for
    // existing atoms only, so a name no one has used comes back as XCB_ATOM_NONE.
    const auto selectionCookie = xcb_intern_atom(connection, 1, uint16_t(selection.size()), selection.constData());
    const auto settingsCookie = xcb_intern_atom(connection, 1, uint16_t(settings.size()), settings.constData());
    using Reply = std::unique_ptr<void, decltype(&std::free)>;
    // XCB hands over replies allocated with malloc, so each is freed with std::free on every way
    // out.
    const Reply selectionAtom(xcb_intern_atom_reply(connection, selectionCookie, nullptr), &std::free);
    const Reply settingsAtom(xcb_intern_atom_reply(connection, settingsCookie, nullptr), &std::free);
    if (!selectionAtom || !settingsAtom)
        return {};
    const xcb_atom_t selectionId = static_cast<xcb_intern_atom_reply_t*>(selectionAtom.get())->atom;
    const xcb_atom_t settingsId = static_cast<xcb_intern_atom_reply_t*>(settingsAtom.get())->atom;
    if (selectionId == XCB_ATOM_NONE || settingsId == XCB_ATOM_NONE)
        return {};
    const Reply owner(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selectionId),
                                                    nullptr),
                      &std::free);
    if (!owner)
        return {};
    const xcb_window_t manager = static_cast<xcb_get_selection_owner_reply_t*>(owner.get())->owner;
    // No owner of the selection means no settings manager is running.
    if (manager == XCB_WINDOW_NONE)
        return {};
    // The length counts 32-bit units, so up to 256 KiB is read. A property of another type than
    // the one asked for comes back empty.
    const Reply property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager, settingsId, settingsId, 0, 1 << 16),
                               nullptr),
        &std::free);
    if (!property)
        return {};
    auto* reply = static_cast<xcb_get_property_reply_t*>(property.get());
    // Copies the bytes, since the reply that holds them is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

// GTK's settings.ini files, the system's first, the user's last, each over
// the one before.
TGtkSettings IniSettings()
{
    QStringList folders{QStringLiteral("/etc")};
    QStringList system = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")).split(u':', Qt::SkipEmptyParts);
    if (system.isEmpty())
        system << QStringLiteral("/etc/xdg");
    // XDG_CONFIG_DIRS names the most important folder first, so it is walked backwards: "/a:/b" is
    // read as /etc, /b, /a, then the user's folder, and a later file wins.
    for (auto it = system.rbegin(); it != system.rend(); ++it)
        folders << *it;
    folders << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    TGtkSettings merged;
    for (const QString& folder : folders) {
        QFile file(folder + QStringLiteral("/gtk-3.0/settings.ini"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (auto& [name, value] : ParseGtkIni(file.readAll()))
            merged[name] = value;
    }
    return merged;
}

}  // namespace

TGtkSettings ParseXSettings(const QByteArray& property)
{
    TGtkSettings settings;
    TReader read(property);
    read.Skip(4);  // byte order and padding
    read.Card(4);  // serial
    const quint32 count = read.Card(4);
    // A count larger than the data can fill ends at the first failed read.
    for (quint32 i = 0; i < count && read.Ok(); ++i) {
        const quint32 type = read.Card(1);
        read.Skip(1);
        const QByteArray name = read.Bytes(read.Card(2));
        read.Card(4);  // serial of its last change
        QVariant value;
        // Integer, string and colour. Each value is read in full even when its name is of no use,
        // or the next setting would start at the wrong byte; a colour leaves the value invalid and
        // is not stored.
        if (type == 0)
            value = int(qint32(read.Card(4)));
        else if (type == 1)
            value = read.Bytes(read.Card(4));
        else if (type == 2)
            read.Skip(8);
        else
            break;  // an unknown type: its length is unknown too
        // Checked before storing, so a setting cut short is dropped while those before it are
        // kept.
        if (!read.Ok())
            break;
        const auto known = XSettingNames().find(name);
        if (known != XSettingNames().end() && value.isValid())
            settings[known->second] = value;
    }
    return settings;
}

TGtkSettings ParseGtkIni(const QByteArray& text)
{
    TGtkSettings settings;
    bool inSettings = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            inSettings = line == "[Settings]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Lines outside [Settings], without "=" or with nothing before it are passed over.
        if (!inSettings || equals <= 0)
            continue;
        const QByteArray name = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        bool number = false;
        const int asInt = value.toInt(&number);
        // The look of a value decides its type: "true" becomes the integer 1, "1200" the integer
        // 1200, and "Sans 10" stays a byte string. ApplyGtkSettings relies on this.
        if (value == "true" || value == "false")
            settings[name] = value == "true" ? 1 : 0;
        else if (number)
            settings[name] = asInt;
        else
            settings[name] = value;
    }
    return settings;
}

void ApplyGtkSettings(const TGtkSettings& given)
{
    // GTK's own defaults where the desktop says nothing; Qt's GNOME theme
    // has others (Sans Serif 9, a caret blinking every 1000 ms).
    TGtkSettings settings{
        {"gtk-font-name", QByteArray("Sans 10")},
        {"gtk-cursor-blink", 1},
        {"gtk-cursor-blink-time", 1200},
        {"gtk-double-click-time", 400},
        {"gtk-dnd-drag-threshold", 8},
    };
    for (const auto& [name, value] : given)
        settings[name] = value;
    // Nothing for a setting that is absent or of the wrong type. A blink time of "fast" replaces
    // the default 1200 in the map but is no integer, so Qt's own time stays.
    const auto number = [&settings](const char* name) -> std::optional<int> {
        const auto found = settings.find(name);
        if (found == settings.end() || found->second.typeId() != QMetaType::Int)
            return std::nullopt;
        return found->second.toInt();
    };
    const auto text = [&settings](const char* name) -> QByteArray {
        const auto found = settings.find(name);
        if (found == settings.end() || found->second.typeId() != QMetaType::QByteArray)
            return {};
        return found->second.toByteArray();
    };
    ApplyFont(text("gtk-font-name"));
    if (const QByteArray icons = text("gtk-icon-theme-name"); !icons.isEmpty())
        QIcon::setThemeName(QString::fromUtf8(icons));
    if (const QByteArray fallback = text("gtk-fallback-icon-theme"); !fallback.isEmpty())
        QIcon::setFallbackThemeName(QString::fromUtf8(fallback));
    const std::optional<int> blinkTime = number("gtk-cursor-blink-time");
    // Blinking switched off wins over any blink time; a flash time of 0 keeps Qt's caret steady.
    // An absent number does not equal 0.
    if (number("gtk-cursor-blink") == 0)
        QApplication::setCursorFlashTime(0);
    else if (blinkTime)
        QApplication::setCursorFlashTime(*blinkTime);
    if (const std::optional<int> interval = number("gtk-double-click-time"))
        QApplication::setDoubleClickInterval(*interval);
    if (const std::optional<int> distance = number("gtk-dnd-drag-threshold"))
        QApplication::setStartDragDistance(*distance);
}

void FollowDesktopSettings()
{
    // Done even where the rest does not apply, hence before the check.
    RestoreDesktopVariables();
    if (!StandsInForGtkTheme())
        return;
    TGtkSettings settings = IniSettings();
    // Replaces file values name by name, so a setting the property lacks keeps its value from the
    // files. On other platforms the files and the defaults are all there is.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        for (auto& [name, value] : ParseXSettings(XSettingsProperty()))
            settings[name] = value;
    ApplyGtkSettings(settings);
}
