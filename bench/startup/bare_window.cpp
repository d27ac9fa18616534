// The yardstick of the program's start-up: a bare Qt Widgets window of the
// main window's size with four buttons and two fields, and nothing else.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(680, 442);
    const char* captions[] = {"sin", "cos", "tg", "ctg"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), &window);
        button->setGeometry(32, 168 + 32 * i, 41, 17);
    }
    auto* count = new QLineEdit(QStringLiteral("1"), &window);
    count->setGeometry(144, 72, 25, 21);
    auto* relation = new QLineEdit(QStringLiteral("X1"), &window);
    relation->setGeometry(32, 104, 137, 21);
    window.show();
    return application.exec();
}
