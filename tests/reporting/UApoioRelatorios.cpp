/*
 * Replaces modal windows and file dialogs with scripted answers and gives the report tests helpers
 * for files, zip parts, keys and events. TModaisRoteiro and TArquivosRoteiro install lambdas in
 * TExecutorModal that capture this, so each object must live for as long as dialogs may open; its
 * destructor puts empty functions back. The TesteImpressao fixture resets the printing state that
 * tests share, between the base fixture's SetUp and TearDown.
 */
#include "UApoioRelatorios.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <zip.h>

namespace teste {

TModaisRoteiro::TModaisRoteiro()
{
  TExecutorModal::setExecutor([this](QDialog* d) {
    m_titulos << d->windowTitle();
    d->show();
    processarEventos();
    int r = QDialog::Rejected;
    // The handler leaves the queue before it runs, so if it opens another modal window, that one
    // takes the next handler.
    if (!m_fila.isEmpty()) r = m_fila.takeFirst()(d);
    // A handler may have closed the window itself; the value returned is still the handler's, not
    // the dialog's own result.
    if (d->isVisible()) d->done(r);
    processarEventos();
    return r;
  });
}

TModaisRoteiro::~TModaisRoteiro() { TExecutorModal::setExecutor({}); }

TArquivosRoteiro::TArquivosRoteiro()
{
  TExecutorModal::setArquivoSalvar([this](const QString& titulo, const QString& nome) {
    m_pedidos.append({true, titulo, nome});
    return proxima();
  });
  TExecutorModal::setArquivoAbrir([this](const QString& titulo) {
    m_pedidos.append({false, titulo, QString()});
    return proxima();
  });
  TExecutorModal::setArquivoAbrirComNome([this](const QString& titulo, const QString& nome) {
    m_pedidos.append({false, titulo, nome});
    return proxima();
  });
}

TArquivosRoteiro::~TArquivosRoteiro()
{
  TExecutorModal::setArquivoSalvar({});
  TExecutorModal::setArquivoAbrir({});
  TExecutorModal::setArquivoAbrirComNome({});
}

// The save and open dialogs draw on one queue, so answers must be queued in the order the dialogs
// open. With none left, the empty path is returned.
QString TArquivosRoteiro::proxima() { return m_respostas.isEmpty() ? QString() : m_respostas.takeFirst(); }

QByteArray lerArquivo(const QString& caminho)
{
  QFile f(caminho);
  // A file that cannot be opened reads as empty, just like a file of zero bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray golden(const QString& nome) { return lerArquivo(QStringLiteral(":/golden/") + nome); }

QByteArray parteDoZip(const QString& arquivo, const char* parte)
{
  int erro = 0;
  zip_t* z = zip_open(arquivo.toUtf8().constData(), ZIP_RDONLY, &erro);
  if (!z) return {};
  QByteArray dados;
  if (zip_file_t* f = zip_fopen(z, parte, 0)) {
    char buffer[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) dados.append(buffer, int(n));
    zip_fclose(f);
  }
  zip_close(z);
  return dados;
}

void digitar(QWidget* alvo, const QString& texto)
{
  for (QChar c : texto) {
    // The key code is 0, so only the event's text carries the character; tecla does the reverse,
    // sending a code without text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(alvo, &release);
  }
}

void tecla(QWidget* alvo, int codigo)
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier);
  QCoreApplication::sendEvent(alvo, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier);
  QCoreApplication::sendEvent(alvo, &release);
}

void processarEventos(int vezes)
{
  // Handling one event may post others, hence several passes.
  for (int i = 0; i < vezes; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace teste

void TesteImpressao::SetUp()
{
  TesteComBanco::SetUp();
  TConexoesPrograma::get()->configurar({caminhoBanco(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TDadosImpressao::PDescarta();
  TSessao::get()->setModulo(QStringLiteral("PAG"));
  executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'FILIAL UM') matching (CODEMPRESA)"));
  executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)"));
  logaFilial(QString());
  mensagens = TRoteiroMensagens::instalar();
  // These printing variables are globals and would carry one test's choices into the next.
  for (QString& s : VetorConfigImpressao) s.clear();
  PaginasImpressao.clear();
  TodasPaginasImpressao = true;
  ArquivoImpressao.clear();
  ImprimeArquivoSalvo = false;
  TPrintFast::setWindowsStyleFlag(false);
}

void TesteImpressao::TearDown()
{
  TDadosImpressao::PDescarta();
  logaFilial(QString());
  // The program's own connections to the test database close before the base fixture's TearDown
  // runs.
  TConexoesPrograma::get()->desconectarTodas();
  TesteComBanco::TearDown();
}

QString TesteImpressao::computador() { return TSessao::get()->getNomeComputador(); }

void TesteImpressao::logaFilial(const QString& codigo) { TSessao::get()->setFilialLogada(codigo); }
