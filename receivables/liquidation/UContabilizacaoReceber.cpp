#include "receivables/liquidation/UContabilizacaoReceber.h"
#include "core/mensagens/UMessageUtil.h"

QString FChaveContabilReceber(const TMovimentoContabilReceber& m)
{
  QString r;
  for (const QString& parte : {m.CodEmpresa, m.TipoDocto, m.CodDocto, m.CodCliente, m.TipoMov, m.NumOrd})
    r += parte.trimmed() + QStringLiteral("$%$");
  return r;
}

bool FGerarContabilReceber(TConexaoBanco* conexao, const TMovimentoContabilReceber& m, const QString& usuario,
                           const QDate& dataSessao, TPerguntaContaManual pergunta, TCacheContabil* cache)
{
  TMovimentoContabilPagar mov;
  mov.CodEmpresa = m.CodEmpresa;
  mov.CodEmpresaRegras = m.CodEmpresaRegras;
  mov.TipoDocto = m.TipoDocto;
  mov.CodDocto = m.CodDocto;
  mov.CodFornec = m.CodCliente;
  mov.NumOrd = m.NumOrd;
  mov.TipoMov = m.TipoMov;
  mov.CodOper = m.CodOper;
  mov.DtMovimento = m.DtMovimento;
  mov.DataPeriodo = m.DataPeriodo;
  mov.Origem = QStringLiteral("09");
  mov.Chave = FChaveContabilReceber(m);
  mov.MsgPeriodo = QStringLiteral("Data de emissão fora do período de lançamentos.\rNão será realizada a integração "
                                  "contábil dessa liquidação.");
  mov.MsgFormula = QStringLiteral("Não irá realizar integração contábil para este documento.\rMotivo: Não conseguiu "
                                  "calcular o valor do lançamento contábil (%1).\rFavor verificar a validade dessa "
                                  "fórmula no cadastro de tipo de operações.");
  const QList<QPair<QString, QString>> chave = {{"CodEmpresa", m.CodEmpresa}, {"TipoDocto", m.TipoDocto},
                                                {"CodDocto", m.CodDocto}, {"CodCliente", m.CodCliente}};
  const QString onde = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND CODDOCTO = "
                                      ":CodDocto AND CODCLIENTE = :CodCliente");
  mov.Conjuntos = {
    {QStringLiteral("MoviRec"), QStringLiteral("SELECT * FROM MOVIREC") + onde + QStringLiteral(" AND NUMORD = :NumOrd"),
     chave + QList<QPair<QString, QString>>{{"NumOrd", m.NumOrd}}},
    {QStringLiteral("DocuRec"), QStringLiteral("SELECT * FROM DOCUREC") + onde, chave},
    {QStringLiteral("EnceLiq"),
     QStringLiteral("SELECT * FROM ENCELIQ WHERE CODEMPRESA = :CodEmpresa AND SEQUENCIA = :Sequencia"),
     {{"CodEmpresa", m.CodEmpresa}, {"Sequencia", QString::number(m.SequenciaEnceLiq)}}},
    {QStringLiteral("Cliente"), QStringLiteral("SELECT * FROM CLIENTE WHERE CODCLIENTE = :CodCliente"),
     {{"CodCliente", m.CodCliente}}},
    {QStringLiteral("CompCliente"),
     QStringLiteral("SELECT * FROM COMPCLIENTE WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = :CodAgente"),
     {{"CodEmpresa", m.CodEmpresa}, {"CodAgente", m.CodCliente}}},
    {QStringLiteral("CdOperC"), QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :CodOper"), {{"CodOper", m.CodOper}}},
  };
  mov.ConjuntoComplemento = QStringLiteral("CompCliente");
  if (m.MoviRecLido) mov.ConjuntosLidos.insert(QStringLiteral("MoviRec"), m.MoviRecLido);
  if (!m.MsgPeriodo.isEmpty()) mov.MsgPeriodo = m.MsgPeriodo;
  if (!m.MsgFormula.isEmpty()) mov.MsgFormula = m.MsgFormula;
  if (!m.MsgContas.isEmpty()) mov.MsgContas = m.MsgContas;
  mov.HistoricoMantemMarcador = m.HistoricoMantemMarcador;
  mov.PrefixoHistorico = m.PrefixoHistorico;
  mov.HistoricoSemBrancos = m.HistoricoSemBrancos;
  mov.ValorZeroResolveContas = m.ValorZeroResolveContas;
  mov.OutrosTiposComoTexto = m.OutrosTiposComoTexto;
  TContabilizacaoPagar motor(conexao);
  motor.setUsuario(usuario);
  motor.setDataMovimentoSessao(dataSessao);
  if (pergunta) motor.setPerguntaContaManual(std::move(pergunta));
  motor.setCache(cache);
  return motor.FGerarContabil(mov);
}
