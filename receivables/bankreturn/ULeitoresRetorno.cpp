#include "receivables/bankreturn/ULeitoresRetorno.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

TArquivoRetorno::TArquivoRetorno(QStringList linhas, QString caminho)
    : m_caminho(std::move(caminho)), m_linhas(std::move(linhas)) {}

QStringList TArquivoRetorno::FDivideLinhas(const QByteArray& dados) {
  QStringList linhas = QString::fromLatin1(dados).split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

bool TArquivoRetorno::FCarrega(const QString& caminho, TArquivoRetorno& arquivo, QString* erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro) *erro = f.errorString();
    return false;
  }
  arquivo = TArquivoRetorno(FDivideLinhas(f.readAll()), caminho);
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
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return 0;
  double divisor = 1;
  for (int i = 0; i < decimais; ++i) divisor *= 10;
  return v / divisor;
}

QString TArquivoRetorno::Data(const QString& linha, int inicio, int fim) {
  const QString t = Campo(linha, inicio, fim);
  if (t.size() < 6) return {};
  return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
}

QString TArquivoRetorno::CodigoBanco(const QString& linha, int inicio, int fim) {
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
