#include "toolkit/AccessibleExtents.h"
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Where Qt's bridge keeps its objects on the accessibility bus, and the name
// of its connection to that bus.
const QString kConnectionName = QStringLiteral("a11y");
const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");

// AT-SPI's coordinate types.
enum CoordType : uint { ScreenCoords = 0, WindowCoords = 1, ParentCoords = 2 };

// An AT-SPI object reference, (so): the bus name and the object's path.
struct ObjectReference {
    QString Service;
    QDBusObjectPath Path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference)
{
    argument.beginStructure();
    argument << reference.Service << reference.Path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference)
{
    argument.beginStructure();
    argument >> reference.Service >> reference.Path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

// The top-left corner of a window's client area in the screen's pixels.
QPoint DeviceCorner(const QWindow* window)
{
    const QPoint logical = window->geometry().topLeft();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, xcb_window_t(window->winId()), screen->root, 0, 0),
            nullptr);
        if (reply != nullptr) {
            const QPoint corner(reply->dst_x, reply->dst_y);
            std::free(reply);
            return corner;
        }
    }
    // Elsewhere a monitor's corner is the same in both kinds of pixels.
    const QScreen* screen = window->screen();
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    return origin + (logical - origin) * window->devicePixelRatio();
}

const QWindow* WindowOf(const QAccessibleInterface* iface)
{
    const QWindow* window = iface->window();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

// `logical`, within `window`, in device pixels measured so that the window's
// corner lies at `corner`; and a point so measured, back.
QRect DeviceRectFrom(const QRect& logical, const QWindow* window, QPoint corner)
{
    const qreal ratio = window->devicePixelRatio();
    const QPoint logicalCorner = window->geometry().topLeft();
    const auto scaled = [ratio](int length) { return int(std::lround(length * ratio)); };
    const int left = corner.x() + scaled(logical.x() - logicalCorner.x());
    const int top = corner.y() + scaled(logical.y() - logicalCorner.y());
    const int right = corner.x() + scaled(logical.x() + logical.width() - logicalCorner.x());
    const int bottom = corner.y() + scaled(logical.y() + logical.height() - logicalCorner.y());
    return QRect(left, top, right - left, bottom - top);
}

QPoint LogicalPointFrom(const QPoint& device, const QWindow* window, QPoint corner)
{
    const qreal ratio = window->devicePixelRatio();
    const QPoint offset = device - corner;
    return window->geometry().topLeft()
           + QPoint(int(std::floor(offset.x() / ratio)), int(std::floor(offset.y() / ratio)));
}

// A rectangle or point of Qt's logical screen coordinates, within `window`,
// in the screen's pixels, and back. The window's own corner is read from the
// window system: Qt's logical place for it is rounded, a pixel off at a
// ratio of 2 wherever the window manager put it at an odd pixel.
QRect DeviceRect(const QRect& logical, const QWindow* window)
{
    return window != nullptr ? DeviceRectFrom(logical, window, DeviceCorner(window)) : logical;
}

QPoint LogicalPoint(const QPoint& device, const QWindow* window)
{
    return window != nullptr ? LogicalPointFrom(device, window, DeviceCorner(window)) : device;
}

// The corner that the parent's coordinates measure from, in device pixels;
// the screen's corner for the other types.
QPoint Origin(const QAccessibleInterface* iface, uint coordType)
{
    if (coordType == ParentCoords) {
        const QAccessibleInterface* parent = iface->parent();
        if (parent != nullptr && parent->isValid() && parent->rect().isValid())
            return DeviceRect(parent->rect(), WindowOf(parent)).topLeft();
    }
    return {};
}

// Measured from the window's own corner, where that corner lies on the screen
// does not matter: the window system is not asked.
QRect Extents(const QAccessibleInterface* iface, const QRect& logical, uint coordType)
{
    const QWindow* window = WindowOf(iface);
    if (window != nullptr && coordType == WindowCoords)
        return DeviceRectFrom(logical, window, QPoint());
    return DeviceRect(logical, window).translated(-Origin(iface, coordType));
}

// A point a tool names, as Qt's interfaces take it: logical, on the screen.
QPoint LogicalAt(const QAccessibleInterface* iface, int x, int y, uint coordType)
{
    const QWindow* window = WindowOf(iface);
    if (window != nullptr && coordType == WindowCoords)
        return LogicalPointFrom(QPoint(x, y), window, QPoint());
    return LogicalPoint(QPoint(x, y) + Origin(iface, coordType), window);
}

QString PathOf(QAccessibleInterface* iface)
{
    if (iface == nullptr || !iface->isValid())
        return kNullPath;
    if (iface->role() == QAccessible::Application)
        return kRootPath;
    return kAccessiblePath + u'/' + QString::number(QAccessible::uniqueId(iface));
}

QAccessibleInterface* InterfaceAt(const QString& path)
{
    if (!path.startsWith(kAccessiblePath + u'/'))
        return nullptr;
    bool ok = false;
    const uint id = path.mid(kAccessiblePath.size() + 1).toUInt(&ok);
    QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(id) : nullptr;
    return iface != nullptr && iface->isValid() ? iface : nullptr;
}

QVariantList RectReply(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Stands in front of Qt's bridge on the bus: the questions about places it
// answers itself, all others it hands on.
class PlaceAnswerer : public QDBusVirtualObject {
public:
    explicit PlaceAnswerer(QDBusVirtualObject* bridge) : bridge_(bridge) {}

    QString introspect(const QString& path) const override
    {
        return bridge_ ? bridge_->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (QAccessibleInterface* iface = InterfaceAt(message.path())) {
            QVariantList reply;
            if (answer(iface, message, connection, reply)) {
                connection.send(message.createReply(reply));
                return true;
            }
        }
        return bridge_ ? bridge_->handleMessage(message, connection) : false;
    }

private:
    static bool answer(QAccessibleInterface* iface, const QDBusMessage& message,
                       const QDBusConnection& connection, QVariantList& reply)
    {
        const QVariantList in = message.arguments();
        const auto arg = [&in](int i) { return i < in.size() ? in[i].toInt() : 0; };
        const auto coordType = [&in](int i) { return i < in.size() ? in[i].toUInt() : ScreenCoords; };
        const QString member = message.member();
        if (message.interface() == kComponent) {
            const QRect rect = iface->rect();
            if (member == u"GetExtents") {
                reply = {QVariant::fromValue(Extents(iface, rect, coordType(0)))};
            } else if (member == u"GetPosition") {
                const QRect extents = Extents(iface, rect, coordType(0));
                reply = {extents.x(), extents.y()};
            } else if (member == u"GetSize") {
                // The same size from any corner.
                const QRect extents = Extents(iface, rect, WindowCoords);
                reply = {extents.width(), extents.height()};
            } else if (member == u"Contains") {
                reply = {rect.contains(LogicalAt(iface, arg(0), arg(1), coordType(2)))};
            } else if (member == u"GetAccessibleAtPoint") {
                const QPoint at = LogicalAt(iface, arg(0), arg(1), coordType(2));
                QAccessibleInterface* found = nullptr;
                for (QAccessibleInterface* child = iface->childAt(at.x(), at.y()); child != nullptr;
                     child = child->childAt(at.x(), at.y()))
                    found = child;
                const ObjectReference reference{connection.baseService(), QDBusObjectPath(PathOf(found))};
                reply = {QVariant::fromValue(reference)};
            } else {
                return false;
            }
            return true;
        }
        if (message.interface() == kText && iface->textInterface() != nullptr) {
            QAccessibleTextInterface* text = iface->textInterface();
            if (member == u"GetCharacterExtents") {
                reply = RectReply(Extents(iface, text->characterRect(arg(0)), coordType(1)));
            } else if (member == u"GetRangeExtents") {
                QRect range;
                for (int offset = std::max(0, arg(0)); offset < std::min(arg(1), text->characterCount()); ++offset)
                    range |= text->characterRect(offset);
                reply = RectReply(range.isValid() ? Extents(iface, range, coordType(2)) : QRect());
            } else if (member == u"GetOffsetAtPoint") {
                const QPoint at = LogicalAt(iface, arg(0), arg(1), coordType(2));
                reply = {text->offsetAtPoint(at)};
            } else {
                return false;
            }
            return true;
        }
        return false;
    }

    QPointer<QDBusVirtualObject> bridge_;
};

// Puts the answerer in front of the bridge once the bridge is on the bus;
// true when it stands there.
bool TakeOver()
{
    QDBusConnection bus(kConnectionName);
    if (!bus.isConnected())
        return false;
    QObject* registered = bus.objectRegisteredAt(kAccessiblePath);
    if (registered == nullptr)
        return false;
    if (dynamic_cast<PlaceAnswerer*>(registered) != nullptr)
        return true;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (bridge == nullptr)
        return false;
    auto* answerer = new PlaceAnswerer(bridge);
    answerer->setParent(bridge);
    bus.unregisterObject(kAccessiblePath, QDBusConnection::UnregisterTree);
    if (!bus.registerVirtualObject(kAccessiblePath, answerer, QDBusConnection::SubPath)) {
        // Put the bridge back as it was rather than leave the bus without it.
        delete answerer;
        bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
        return false;
    }
    return true;
}

// The bridge registers its objects when accessibility turns on, just after
// telling the observers, and only then tells the registry it is there: a
// tool learns of the program only after the next turns of the event loop.
void TakeOverSoon(int attempts)
{
    QTimer::singleShot(attempts == 0 ? 0 : 50, qApp, [attempts] {
        if (!TakeOver() && attempts < 40)
            TakeOverSoon(attempts + 1);
    });
}

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            TakeOverSoon(0);
    }
};

}  // namespace

void AnswerPlacesInScreenPixels()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qDBusRegisterMetaType<ObjectReference>();
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        TakeOverSoon(0);
}
