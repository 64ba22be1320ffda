// Decodes every picture named on the command line with Qt's image readers
// and does nothing else: the least time any converter needs for those
// pictures, printed beside the cat/cp floor by bench/compare.sh.

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    long long pixels = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull()) ++failed;
        pixels += static_cast<long long>(image.width()) * image.height();
    }
    std::printf("%d pictures decoded, %lld pixels, %d failed\n", argc - 1 - failed, pixels, failed);
    return failed == 0 ? 0 : 1;
}
