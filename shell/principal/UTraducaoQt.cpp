#include "shell/principal/UTraducaoQt.h"
#include "core/log/ULogArquivo.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Texts of Qt's file dialog that Qt's translation files do not carry under
// the context the dialog asks for (the kinds of the list's "Tipo" column).
class TTraducaoComplementarQt : public QTranslator {
public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override
  {
    Q_UNUSED(desambiguacao);
    Q_UNUSED(n);
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 && qstrcmp(contexto, "QFileSystemModel") != 0) return {};
    static const struct {
      const char* original;
      const char* traducao;
    } textos[] = {{"Folder", "Pasta"}, {"File", "Arquivo"}, {"%1 File", "Arquivo %1"}, {"Drive", "Unidade"},
                  {"File Folder", "Pasta de arquivos"}, {"Alias", "Atalho"}, {"Shortcut", "Atalho"}};
    for (const auto& t : textos)
      if (qstrcmp(texto, t.original) == 0) return QString::fromUtf8(t.traducao);
    return {};
  }
};
} // namespace

QTranslator* FInstalaTraducaoQt()
{
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  // Installed once, before Qt's own file: the file, installed last, is asked first.
  static TTraducaoComplementarQt* complementar = nullptr;
  if (!complementar) {
    complementar = new TTraducaoComplementarQt(QCoreApplication::instance());
    QCoreApplication::installTranslator(complementar);
  }
  auto* tradutor = new QTranslator(QCoreApplication::instance());
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!tradutor->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
    FLogArquivo()->info(QString(), QStringLiteral("Tradução do Qt (qtbase_pt_BR) não encontrada em %1.").arg(pasta));
    delete tradutor;
    return nullptr;
  }
  QCoreApplication::installTranslator(tradutor);
  return tradutor;
}
