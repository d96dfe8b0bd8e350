/*
 * Turns a return file into a list of decoded lines, cuts fields out of those lines by column, and
 * keeps two tables that map a bank key to its reader or service. A load replaces the caller's
 * object only after the whole file was read, so a failed one leaves it as it was. The field
 * functions keep no state: they work on the line passed in, and `Campo` does the column arithmetic
 * for the others. One mutex guards both tables during each insert and lookup.
 */
#include "receivables/bankreturn/ULeitoresRetorno.h"

#include "core/base/UArquivoComum.h"
#include "core/base/UWin1252.h"
#include "receivables/bankreturn/UTituloRetorno.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

TArquivoRetorno::TArquivoRetorno(QStringList linhas, QString caminho)
    : m_caminho(std::move(caminho)), m_linhas(std::move(linhas)) {}

namespace {

QString lrLinha(QByteArray bytes) {
  // Lines are split at LF, so a CR LF file leaves a CR here; kept, it would count as an extra
  // column.
  if (bytes.endsWith('\r')) bytes.chop(1);
  return win1252::decodificar(bytes);
}

QString lrMega(qint64 bytes) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

QString lrMuitoGrande(const QString& caminho, qint64 tamanho) {
  return QStringLiteral("O arquivo de retorno %1 tem %2 MB; o limite para arquivos de retorno é %3 MB.")
      .arg(QFileInfo(caminho).fileName(), lrMega(tamanho),
           QString::number(TArquivoRetorno::kTamanhoMaximo / (1024 * 1024)));
}

}  // namespace

QStringList TArquivoRetorno::FDivideLinhas(const QByteArray& dados) {
  QStringList linhas;
  qsizetype inicio = 0;
  // Empty lines in the middle are kept: "a\n\nb\n" gives "a", "" and "b". After the final break
  // `inicio` equals the size, which ends the loop.
  while (inicio < dados.size()) {
    qsizetype fim = dados.indexOf('\n', inicio);
    if (fim < 0) fim = dados.size();
    linhas << lrLinha(dados.mid(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return linhas;
}

bool TArquivoRetorno::FCarrega(const QString& caminho, TArquivoRetorno& arquivo, QString* erro) {
  const auto falha = [erro](const QString& m) {
    if (erro) *erro = m;
    return false;
  };
  QFile f;
  QString motivo;
  switch (FAbreArquivoComum(f, caminho, &motivo)) {
    case TAberturaArquivo::Aberto: break;
    case TAberturaArquivo::NaoComum:
      return falha(QStringLiteral("O caminho %1 não é um arquivo comum e não pode ser lido como arquivo de retorno.")
                       .arg(caminho));
    case TAberturaArquivo::Falhou:
      return falha(QStringLiteral("Arquivo não foi localizado no diretório: ") + caminho);
  }
  if (f.size() > kTamanhoMaximo) return falha(lrMuitoGrande(caminho, f.size()));
  // Line by line, never more than the limit: a file that grows while it is
  // read is refused as well.
  QStringList linhas;
  qint64 lidos = 0;
  QByteArray pendente;
  char bloco[64 * 1024];
  for (;;) {
    const qint64 n = f.read(bloco, sizeof bloco);
    if (n < 0) return falha(QStringLiteral("Não foi possível ler o arquivo %1:\n%2").arg(caminho, f.errorString()));
    if (n == 0) break;
    lidos += n;
    if (lidos > kTamanhoMaximo) return falha(lrMuitoGrande(caminho, lidos));
    pendente.append(bloco, n);
    qsizetype inicio = 0;
    for (qsizetype fim; (fim = pendente.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
      linhas << lrLinha(pendente.mid(inicio, fim - inicio));
    // What stays is the start of a line cut by the end of the block, to be joined with the next
    // one. With records of 400 columns plus CR LF, a full block of 65536 bytes holds 163 lines and
    // carries 10 bytes over.
    pendente.remove(0, inicio);
  }
  if (!pendente.isEmpty()) linhas << lrLinha(pendente);
  arquivo = TArquivoRetorno(std::move(linhas), caminho);
  return true;
}

QString TArquivoRetorno::Linha(int i) const {
  return (i >= 0 && i < m_linhas.size()) ? m_linhas.at(i) : QString();
}

QString TArquivoRetorno::Campo(const QString& linha, int inicio, int fim) {
  if (inicio < 1 || fim < inicio || inicio > linha.size()) return {};
  return linha.mid(inicio - 1, fim - inicio + 1);
}

double TArquivoRetorno::Valor(const QString& linha, int inicio, int fim, int decimais) {
  const QString t = Campo(linha, inicio, fim).trimmed();
  // The loop below subtracts '0' from each character, so it may only see digits. The division
  // comes once, at the end: "00150" with three decimals is 150 / 1000 = 0.15.
  if (!FCampoNumericoRetorno(t)) return 0;
  qint64 v = 0;
  for (const QChar c : t) v = v * 10 + (c.unicode() - u'0');
  double divisor = 1;
  for (int i = 0; i < decimais; ++i) divisor *= 10;
  return double(v) / divisor;
}

QString TArquivoRetorno::Data(const QString& linha, int inicio, int fim) {
  const QString t = Campo(linha, inicio, fim);
  // Fewer than six characters give an empty text, but zeros are not treated as a missing date:
  // "000000" becomes "00/00/00".
  if (t.size() < 6) return {};
  return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
}

QString TArquivoRetorno::CodigoBanco(const QString& linha, int inicio, int fim) {
  // A blank field comes out as "0000"; four or more characters pass unchanged.
  return Campo(linha, inicio, fim).trimmed().rightJustified(4, QLatin1Char('0'));
}

namespace {
QMutex g_mutex;
QHash<QString, TLeitorRetorno>& leitores() {
  static QHash<QString, TLeitorRetorno> t;
  return t;
}
QHash<QString, TServicoRetorno>& servicos() {
  static QHash<QString, TServicoRetorno> t;
  return t;
}
}  // namespace

void PRegistraLeitorRetorno(const QString& chave, TLeitorRetorno leitor) {
  QMutexLocker l(&g_mutex);
  leitores().insert(chave, std::move(leitor));
}

const TLeitorRetorno* FLeitorRetorno(const QString& chave) {
  QMutexLocker l(&g_mutex);
  auto it = leitores().constFind(chave);
  return it == leitores().constEnd() ? nullptr : &it.value();
}

void PRegistraServicoRetorno(const QString& chave, TServicoRetorno servico) {
  QMutexLocker l(&g_mutex);
  servicos().insert(chave, std::move(servico));
}

const TServicoRetorno* FServicoRetorno(const QString& chave) {
  QMutexLocker l(&g_mutex);
  auto it = servicos().constFind(chave);
  return it == servicos().constEnd() ? nullptr : &it.value();
}
