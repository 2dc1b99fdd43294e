#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yedekle"));
    QLabel label(QStringLiteral("Yedekle & Geri Yükle"));
    label.show();
    return QApplication::exec();
}
