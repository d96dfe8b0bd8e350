#include "sales/vendedores/UVendedorRegras.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include <QTime>
#include <algorithm>

namespace vendedor {

const QString kSemCodigoLivre =
  QStringLiteral("O código de vendedor chegou a 9999: não há código livre para um novo vendedor.");

QStringList FNomesTipo(bool rede)
{
  QStringList r = {QStringLiteral("Vendedor"), QStringLiteral("Atendente"), QStringLiteral("Colaboradores"),
                   QStringLiteral("Supervisor"), QStringLiteral("Preposto")};
  if (rede) r << QStringLiteral("Rede");
  return r;
}

QString FLetraTipo(int indice)
{
  if (indice < 0 || indice >= kLetrasTipo.size()) return kLetrasTipo.left(1);
  return kLetrasTipo.mid(indice, 1);
}

int FIndiceTipo(const QString& letra)
{
  const QString l = letra.trimmed().toUpper();
  if (l.size() != 1) return 0;
  const int i = int(kLetrasTipo.indexOf(l));
  return i < 0 ? 0 : i;
}

namespace {
const int kPrecos[] = {1, 2, 3, 5, 7, 6};
}

QStringList FItensPreco()
{
  return {QStringLiteral("Preço 1"), QStringLiteral("Preço 2"), QStringLiteral("Preço 3"), QStringLiteral("Preço 4"),
          QStringLiteral("Preço Médio"), QStringLiteral("Preço Custo")};
}

int FPrecoDoItem(int indice)
{
  if (indice < 0 || indice >= int(std::size(kPrecos))) return -1;
  return kPrecos[indice];
}

int FItemDoPreco(int preco)
{
  for (int i = 0; i < int(std::size(kPrecos)); ++i)
    if (kPrecos[i] == preco) return i;
  return -1;
}

QString FProximoCodigo(const QStringList& codigos, const QString& semCodigoLivre)
{
  int maior = 0;
  for (const QString& c : codigos) {
    const QString t = c.trimmed();
    if (t.isEmpty() || !FEhInteiro(t)) continue;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok) maior = std::max(maior, n);
  }
  if (maior >= kMaiorCodigo) throw EErro(semCodigoLivre);
  return FZeroEsquerda(QString::number(maior + 1), kLarguraCodigo);
}

QString FHoraValida(const QString& texto)
{
  QString t = texto;
  t.replace(u' ', u'0').replace(u'_', u'0');
  if (t.trimmed().isEmpty() || t == u"::") t = QStringLiteral("00:00:00");
  const QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
  return h.isValid() ? t : QString();
}

QString FHoraParaGravar(const QString& texto)
{
  const QString h = FHoraValida(texto);
  return h.isEmpty() ? QStringLiteral("000000") : QString(h).remove(u':');
}

QString FHoraParaMostrar(const QString& gravada)
{
  const QString d = FSomenteNumeros(gravada).leftJustified(6, u'0').left(6);
  return d.left(2) + u':' + d.mid(2, 2) + u':' + d.mid(4, 2);
}

const QStringList& FEstadosInscricao()
{
  static const QStringList estados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MT", "MS", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  return estados;
}

bool FInscricaoValida(const QString& inscricao, const QString& estado)
{
  const QString uf = estado.trimmed().toUpper();
  if (!FEstadosInscricao().contains(uf)) return true;
  return FValidaInscricaoEstadual(inscricao.trimmed(), uf);
}

} // namespace vendedor
