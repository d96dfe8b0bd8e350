/*
 * Copies an open query into memory as named columns and rows of values, then answers lookups by
 * row number and column name. PCarrega builds the columns, the name index and the rows together,
 * and the other methods rely on the three agreeing: the position kept in m_indices is the position
 * in m_colunas and in each row. Names are upper-cased both when stored and when looked up, so
 * their case does not matter.
 */
#include "fiscal/nfse/UDadosNFSe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"

namespace {
TDadosNFSe::TTipo dnTipo(TTipoCampo t)
{
  switch (t) {
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: return TDadosNFSe::TTipo::Texto;
  case TTipoCampo::ftFloat: return TDadosNFSe::TTipo::Real;
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return TDadosNFSe::TTipo::Inteiro;
  case TTipoCampo::ftDateTime: return TDadosNFSe::TTipo::Data;
  default: return TDadosNFSe::TTipo::Outro;
  }
}
} // namespace

void TDadosNFSe::PLimpa()
{
  m_colunas.clear();
  m_indices.clear();
  m_linhas.clear();
}

void TDadosNFSe::PCarrega(TConsulta& consulta)
{
  PLimpa();
  for (int i = 0; i < consulta.FieldCount(); ++i) {
    TCampo& c = consulta.Fields(i);
    // A name repeated by "T.*" joins keeps its first column.
    if (m_indices.contains(c.FieldName().toUpper())) continue;
    m_indices.insert(c.FieldName().toUpper(), int(m_colunas.size()));
    m_colunas.push_back({c.FieldName().toUpper(), dnTipo(c.DataType()), {}});
  }
  // origem lists, for each column, the query field that feeds it, leaving out repeated names.
  // Fields A, B, A, C give the columns A, B, C and origem 0, 1, 3: at the second A the index says
  // 0 while origem already holds 2.
  QList<int> origem;
  for (int i = 0; i < consulta.FieldCount(); ++i)
    if (m_indices.value(consulta.Fields(i).FieldName().toUpper()) == origem.size()) origem << i;
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    QList<QVariant> linha;
    linha.reserve(origem.size());
    for (int i : origem) linha << consulta.valor(i);
    m_linhas << linha;
  }
}

void TDadosNFSe::PAcrescentaColuna(const QString& nome, TTipo tipo)
{
  if (temColuna(nome)) return;
  m_indices.insert(nome.toUpper(), int(m_colunas.size()));
  m_colunas.push_back({nome.toUpper(), tipo, {}});
  // Keeps each row as long as m_colunas; valor and setValor index a row without checking its own
  // length.
  for (QList<QVariant>& l : m_linhas) l << QVariant();
}

int TDadosNFSe::indice(const QString& nome) const { return m_indices.value(nome.toUpper(), -1); }

QVariant TDadosNFSe::valor(int linha, const QString& nome) const
{
  const int i = indice(nome);
  if (i < 0 || linha < 0 || linha >= m_linhas.size()) return {};
  return m_linhas[linha][i];
}

QString TDadosNFSe::texto(int linha, const QString& nome) const { return conv::paraTexto(valor(linha, nome)).trimmed(); }

double TDadosNFSe::real(int linha, const QString& nome) const { return conv::paraReal(valor(linha, nome)); }

void TDadosNFSe::setValor(int linha, const QString& nome, const QVariant& v)
{
  const int i = indice(nome);
  // A write to an absent column or row throws, while valor answers the same case with a null
  // value.
  if (i < 0 || linha < 0 || linha >= m_linhas.size())
    throw EErro(QStringLiteral("Campo %1 não encontrado.").arg(nome));
  m_linhas[linha][i] = v;
}

QString TDadosNFSe::exibicao(int linha, const QString& nome) const
{
  const int i = indice(nome);
  if (i < 0) return {};
  const QVariant v = valor(linha, nome);
  // A null value skips the format, so it is not printed as a formatted zero.
  if (!m_colunas[i].formato.isEmpty() && !v.isNull())
    return FFormataValor(m_colunas[i].formato, conv::paraReal(v)).trimmed();
  return conv::paraTexto(v);
}
