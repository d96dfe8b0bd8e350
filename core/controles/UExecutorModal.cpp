#include "core/controles/UExecutorModal.h"
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>

namespace {
struct TManipuladores {
  std::function<int(QDialog*)> executa;
  std::function<QString(const QString&, const QString&)> salvar;
  std::function<QString(const QString&)> abrir;
  std::function<QColor(const QColor&)> cor;
  std::function<QString(const QString&, const QString&)> abrirComNome;
};
TManipuladores& manipuladores()
{
  static TManipuladores m;
  return m;
}

// "Descrição|*.ext" (the filter notation of the system's windows) to Qt's
// "Descrição (*.ext)".
QString filtroQt(const QString& filtro)
{
  const QStringList partes = filtro.split('|');
  QStringList r;
  for (int i = 0; i + 1 < partes.size(); i += 2) r << partes[i] + " (" + QString(partes[i + 1]).replace(';', ' ') + ")";
  return r.isEmpty() ? filtro : r.join(";;");
}
} // namespace

int TExecutorModal::FExecuta(QDialog* d)
{
  if (manipuladores().executa) return manipuladores().executa(d);
  return d->exec();
}
void TExecutorModal::setExecutor(std::function<int(QDialog*)> e) { manipuladores().executa = std::move(e); }

QString TExecutorModal::FArquivoSalvar(QWidget* pai, const QString& titulo, const QString& nomePadrao,
                                       const QString& filtro, const QString& pasta)
{
  if (manipuladores().salvar) return manipuladores().salvar(titulo, nomePadrao);
  const QString inicial = QDir(pasta).exists() ? QDir(pasta).filePath(nomePadrao) : nomePadrao;
  return QFileDialog::getSaveFileName(pai, titulo, inicial, filtroQt(filtro));
}
void TExecutorModal::setArquivoSalvar(std::function<QString(const QString&, const QString&)> f)
{
  manipuladores().salvar = std::move(f);
}

QString TExecutorModal::FArquivoAbrir(QWidget* pai, const QString& titulo, const QString& filtro)
{
  if (manipuladores().abrir) return manipuladores().abrir(titulo);
  return QFileDialog::getOpenFileName(pai, titulo, QString(), filtroQt(filtro));
}
void TExecutorModal::setArquivoAbrir(std::function<QString(const QString&)> f) { manipuladores().abrir = std::move(f); }

QString TExecutorModal::FArquivoAbrir(QWidget* pai, const QString& titulo, const QString& filtro, const QString& nomePadrao)
{
  if (manipuladores().abrirComNome) return manipuladores().abrirComNome(titulo, nomePadrao);
  if (manipuladores().abrir) return manipuladores().abrir(titulo);
  return QFileDialog::getOpenFileName(pai, titulo, nomePadrao, filtroQt(filtro));
}
void TExecutorModal::setArquivoAbrirComNome(std::function<QString(const QString&, const QString&)> f)
{
  manipuladores().abrirComNome = std::move(f);
}

QColor TExecutorModal::FEscolheCor(QWidget* pai, const QColor& inicial)
{
  if (manipuladores().cor) return manipuladores().cor(inicial);
  return QColorDialog::getColor(inicial, pai);
}
void TExecutorModal::setEscolheCor(std::function<QColor(const QColor&)> f) { manipuladores().cor = std::move(f); }

void TExecutorModal::PRestaura() { manipuladores() = {}; }
