// The reference of the start-up benchmark: a bare Qt dialog with the login window's layout, captions and
// fonts, shown centred as the program shows its login window, on Qt alone; complete at its first paint.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The dialog is declared after the application object, so it is destroyed first. It owns the
// widgets below through their parent pointers.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("美发店管理系统 --- [用户登录]"));
    auto* title = new QLabel(QStringLiteral("美发店管理系统"), &dialog);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    // The unit name, as the program shows it (its first argument).
    const QStringList args = QCoreApplication::arguments();
    // args[0] is the program itself, so a name is there only from two entries up.
    auto* unit = new QLabel(args.size() > 1 ? args[1] : QStringLiteral("美发店"), &dialog);
    unit->setAlignment(Qt::AlignCenter);
    auto* code = new QLineEdit(&dialog);
    code->setMaxLength(10);
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);

    auto* change = new QGroupBox(QStringLiteral("修改密码"), &dialog);
    auto* fresh = new QLineEdit(change);
    fresh->setEchoMode(QLineEdit::Password);
    auto* again = new QLineEdit(change);
    again->setEchoMode(QLineEdit::Password);
    auto* g2 = new QGridLayout(change);
    g2->addWidget(new QLabel(QStringLiteral("新 密 码："), change), 0, 0);
    g2->addWidget(fresh, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("确认密码："), change), 1, 0);
    g2->addWidget(again, 1, 1);

    // Made without a parent: v->addLayout(form) below hands it to the dialog's layout, which then
    // owns it.
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("用户编码："), &dialog), 0, 0);
    form->addWidget(code, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("用户密码："), &dialog), 1, 0);
    form->addWidget(password, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"&O 确认", "&P 修改密码", "Esc 退出"}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), &dialog);
        // In a QDialog push buttons are auto-default from the start; with that off, Enter in a
        // field clicks none of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* v = new QVBoxLayout(&dialog);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    v->addWidget(title);
    v->addWidget(unit);
    v->addLayout(form);
    v->addWidget(change);
    v->addLayout(buttons);
    // A hidden widget takes no room in its layout, so the group box is built but leaves no gap.
    change->setVisible(false);
    dialog.resize(420, 260);
    // The size must be set before this, because the centring uses it, and the move comes before
    // show() so that the window first appears in place. With an available area of 1920x1040 at the
    // origin, the centre is (959, 519) and the top left corner becomes (750, 390). With no primary
    // screen the position is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), dialog.size());
        r.moveCenter(screen->availableGeometry().center());
        dialog.move(r.topLeft());
    }
    code->setFocus();
    dialog.show();
    return QApplication::exec();
}
