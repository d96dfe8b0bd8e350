#include "fiscal/sinc/UNFeZIVService.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UTexto.h"

namespace {
constexpr int kIdTransacaoFilaSinc = 1;
}

TEnderecoSincNFe FEnderecoSincNFe(TTipoNFe tipo, const QString& serie)
{
  // A three-digit NF-e series is kept whole: cutting it to two characters
  // would address another note.
  const QString t = serie.trimmed();
  const QString duas = t.size() > 2 ? t : FZeroEsquerda(t, 2);
  switch (tipo) {
  case tpNFe: return {QStringLiteral("COMPLNFE"), QStringLiteral("NUMNF"), QStringLiteral("SERIE"), duas};
  case tpNFSe: return {QStringLiteral("LOTENFSE"), QStringLiteral("NUMNF"), QStringLiteral("SERIENF"), serie};
  case tpNFCe: return {QStringLiteral("COMPLNFCE"), QStringLiteral("NUMNFCE"), QStringLiteral("SERIE"), duas};
  case tpNulo: break;
  }
  return {};
}

void PGravaEstadoSinc(TConsulta& consulta, const TDadosNFe& dados, int situacao, const QString* erro)
{
  const TEnderecoSincNFe e = FEnderecoSincNFe(dados.TipoNFe(), dados.Serie());
  if (e.tabela.isEmpty()) return;
  const QString coluna =
    dados.TipoSincNFe() == tsCANCELAMENTO ? QStringLiteral("SINCCANCELAMENTO") : QStringLiteral("SINCEMISSAO");
  // Table and column names come from the fixed table above; values are bound.
  consulta.setSQL(QStringLiteral("UPDATE %1 SET %2 = :SITUACAO%3 WHERE CODEMPRESA = :CODEMPRESA AND %4 = :NUMERO "
                                 "AND %5 = :SERIE")
                    .arg(e.tabela, coluna, erro ? QStringLiteral(", SINCERRO = :ERRO") : QString(), e.campoNumero,
                         e.campoSerie));
  consulta.ParamByName(QStringLiteral("SITUACAO")).setAsInteger(situacao);
  if (erro) consulta.ParamByName(QStringLiteral("ERRO")).setAsString(erro->left(100));
  consulta.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(dados.CodEmpresa());
  consulta.ParamByName(QStringLiteral("NUMERO")).setAsString(dados.NumNF());
  consulta.ParamByName(QStringLiteral("SERIE")).setAsString(e.serie);
  consulta.ExecSQL();
}

TClassDisponibilizaNFeWSZiv::TClassDisponibilizaNFeWSZiv(TConexaoBanco* conexao)
  : m_conexao(conexao), m_consulta(std::make_unique<TConsulta>(conexao)),
    m_atualizacao(std::make_unique<TConsulta>(conexao))
{
}

TClassDisponibilizaNFeWSZiv::~TClassDisponibilizaNFeWSZiv()
{
  m_consulta->Close();
  m_atualizacao->Close();
}

void TClassDisponibilizaNFeWSZiv::PAdicionarFila(TDadosNFe& dados, bool transacaoPropria)
{
  try {
    dados.FValidar(true);
    if (transacaoPropria) PIniciaTransacaoConexao(m_conexao, kIdTransacaoFilaSinc);
    PGravaEstadoSinc(*m_atualizacao, dados, esPENDENTE, nullptr);
    if (transacaoPropria) PConfirmaTransacaoConexao(m_conexao, kIdTransacaoFilaSinc);
  } catch (const std::exception& erro) {
    QString mensagem = QString::fromUtf8(erro.what());
    if (const auto* e = dynamic_cast<const EErro*>(&erro)) mensagem = e->mensagem();
    if (transacaoPropria) {
      try {
        PCancelaTransacaoConexao(m_conexao, kIdTransacaoFilaSinc);
      } catch (...) {
      }
    }
    throw EErro(QStringLiteral("Ao adicionar a %1 na fila de sincronização com o webservice, "
                               "o seguinte erro foi encontrado:\r\r%2")
                  .arg(dados.FDescricaoTipo(), mensagem));
  }
}
