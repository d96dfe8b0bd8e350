#include "receivables/liquidation/ULiqIndCalculos.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UNumeros.h"
#include "core/juros/UJurosAtraso.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

void liqParametrosChave(TConsulta& q, const TChaveDocuRec& c)
{
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(c.codEmpresa);
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(c.codCliente);
  q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(c.tipoDocto);
  q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(c.codDocto);
}

const QString kLiqOndeChave = QStringLiteral(
  "CODEMPRESA = :PEMPRESA And CODCLIENTE = :PCLIENTE And TIPODOCTO = :PTIPODOCTO And CODDOCTO = :PCODDOCTO");

} // namespace

bool FDevolucaoLancada(TConexaoBanco* cn, const TChaveDocuRec& chave)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select TIPOMOV, NUMORD From MOVIREC Where ") + kLiqOndeChave +
           QStringLiteral(" And TIPOMOV In ('06', '09') Order By NUMORD"));
  liqParametrosChave(q, chave);
  q.Open();
  QString ultimo06, ultimo09;
  for (; !q.Eof(); q.Next()) {
    const QString numOrd = q.FieldByName(QStringLiteral("NUMORD")).AsString();
    if (q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed() == QLatin1String("06")) ultimo06 = numOrd;
    else ultimo09 = numOrd;
  }
  return ultimo06 > ultimo09;
}

double FValorAbertoDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, double valorDocto, double valorDesc,
                           double valorPago, double valorDevol)
{
  // Whether the return was posted matters only when there is one.
  const double devol = FArredonda(valorDevol, 4);
  const double devolucao = devol == 0 || FDevolucaoLancada(cn, chave) ? 0.0 : devol;
  return FArredonda(valorDocto, 4) - FArredonda(valorDesc, 4) - FArredonda(valorPago, 4) - devolucao;
}

double FJurosMultaLiq(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& situacao, double aberto,
                      const QDate& pagamento, const QDate& vencimento)
{
  if (ParamJurosAtual.SugereJuros.trimmed().toUpper() != QLatin1String("S")) return 0.0;
  if (!pagamento.isValid() || !vencimento.isValid()) return 0.0;
  TResultadoJuros r;
  PCalculaJurosAtraso(situacao.trimmed(), chave.codEmpresa, chave.tipoDocto, r, cn, chave.codCliente,
                      chave.codDocto, aberto, pagamento, vencimento);
  return r.Juros + r.Multa;
}

double FDespesasCobranca(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& situacao)
{
  TConsulta p(cn);
  p.setSQL(QStringLiteral("Select SOMATARIFA From PARAREC"));
  p.Open();
  if (p.IsEmpty() || p.FieldByName(QStringLiteral("SOMATARIFA")).AsString().trimmed().toUpper() != QLatin1String("S"))
    return 0.0;
  const QString s = situacao.trimmed();
  if (s != QLatin1String("1") && s != QLatin1String("5")) return 0.0;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select Sum(VALOR) As TOTDESPESAS From DESPESASDECOBRANCA Where ") + kLiqOndeChave);
  liqParametrosChave(q, chave);
  q.Open();
  return q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("TOTDESPESAS")).AsFloat();
}

QString FRecusaDesconto(double desconto, double aberto, double baseLimite, double percUsuario, double percSistema,
                        const QString& usuario)
{
  if (FArredonda(desconto, 2) > FArredonda(aberto, 2))
    return QStringLiteral("Valor desconto não pode ser maior que valor aberto.");
  if (desconto < 0) return QStringLiteral("Valor desconto não pode ser menor que zero.");
  if (desconto <= 0) return {};
  const bool doUsuario = percUsuario > 0;
  const double percentual = doUsuario ? percUsuario : percSistema;
  if (percentual <= 0) return {};
  const double maximo = FArredondaDecimais(percentual * baseLimite / 100.0, 2);
  if (!(maximo < FArredondaDecimais(desconto, 2))) return {};
  if (doUsuario)
    return QStringLiteral("O desconto para esta liquidação ultrapassou o percentual máximo de desconto\rconfigurado "
                          "para o usuário ") +
           usuario + QStringLiteral(".\rO percentual máximo configurado para este usuário é de ") +
           FFormataValor(QStringLiteral("##0.##"), percentual).trimmed() + QStringLiteral(" %.\rO valor máximo de desconto disponível para este "
                                                           "usuário é de R$ ") +
           FFormataValor(QStringLiteral("##0.00"), maximo).trimmed() + QStringLiteral(".");
  return QStringLiteral("O desconto para esta liquidação ultrapassou o percentual máximo de desconto\rconfigurado no "
                        "sistema.\rValor máximo de desconto para esta liquidação é de: ") +
         FFormataValor(QStringLiteral("##0.00"), maximo).trimmed() + QStringLiteral(".");
}

QString FPadraoNossoNumero(const QString& texto)
{
  QString e;
  for (QChar c : texto) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) e += QLatin1Char('\\');
    e += c;
  }
  if (texto.size() == 20) return e;
  if (texto.size() == 19) return e + QLatin1Char('%');
  return QLatin1Char('%') + e + QLatin1Char('%');
}

bool FLeTextoQRCode(const QString& texto, TLeituraQRCode& lido, QString& erro)
{
  lido = TLeituraQRCode{};
  erro.clear();
  if (texto.size() > kTamanhoMaximoQRCode) {
    erro = QStringLiteral("texto lido maior que %1 caracteres.").arg(kTamanhoMaximoQRCode);
    return false;
  }
  QJsonParseError falha;
  const QJsonDocument doc = QJsonDocument::fromJson(texto.trimmed().toUtf8(), &falha);
  if (falha.error != QJsonParseError::NoError) {
    erro = falha.errorString();
    return false;
  }
  if (!doc.isObject()) {
    erro = QStringLiteral("o texto lido não é um objeto JSON.");
    return false;
  }
  const QJsonObject o = doc.object();
  auto membro = [&o](const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isString()) return v.toString().trimmed();
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    return QString();
  };
  lido.codCliente = membro("codcliente");
  lido.tipoDocto = membro("tipodocto");
  lido.codDocto = membro("coddocto");
  return true;
}

QString FUltimaOcorrencia(TConexaoBanco* cn, const QString& codCliente)
{
  if (codCliente.trimmed().isEmpty()) return {};
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select First 1 O.CODOCORRENCIA, C.DESCRICAO From OCORRENCIADECOBRANCA O Left Join "
                          "CADOCORRENCIA C On C.CODOCORRENCIA = O.CODOCORRENCIA Where O.CODCLIENTE = :PCLIENTE "
                          "Order By O.DTACIONAMENTO Desc, O.HORAACIONAMENTO Desc"));
  q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codCliente.trimmed());
  q.Open();
  if (q.IsEmpty()) return {};
  return q.FieldByName(QStringLiteral("CODOCORRENCIA")).AsString().trimmed() + QLatin1Char('-') +
         q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
}

int FVerificaCountDocuRec(TConexaoBanco* cn, const QString& codEmpresa, const QString& codCliente,
                          const QString& nossoNumero, const QString& codDocto, const QString& tipoDocto)
{
  QString sql = QStringLiteral("Select Count(*) As QTD From DOCUREC Where CODEMPRESA = :PEMPRESA And SITUACAO In "
                               "('1', '3', '5') And Coalesce(VALORDOCTO, 0) - Coalesce(VALORPAGO, 0) <> 0");
  if (!codCliente.trimmed().isEmpty()) sql += QStringLiteral(" And CODCLIENTE = :PCLIENTE");
  if (!nossoNumero.trimmed().isEmpty()) sql += QStringLiteral(" And NOSSONUMERO = :PNOSSO");
  if (!codDocto.trimmed().isEmpty()) sql += QStringLiteral(" And CODDOCTO = :PCODDOCTO");
  if (!tipoDocto.trimmed().isEmpty()) sql += QStringLiteral(" And TIPODOCTO = :PTIPODOCTO");
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(codEmpresa);
  if (!codCliente.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codCliente.trimmed());
  if (!nossoNumero.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PNOSSO")).setAsString(nossoNumero.trimmed());
  if (!codDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codDocto.trimmed());
  if (!tipoDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(tipoDocto.trimmed());
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("QTD")).AsInteger();
}

bool FLeAnotacoesDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, QString& anotacoes)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select ANOTACOES From DOCUREC Where ") + kLiqOndeChave);
  liqParametrosChave(q, chave);
  q.Open();
  anotacoes = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ANOTACOES")).AsString();
  return !q.IsEmpty();
}

void PGravaAnotacoesDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& anotacoes)
{
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Update DOCUREC Set ANOTACOES = :PANOTACOES Where ") + kLiqOndeChave);
  q.ParamByName(QStringLiteral("PANOTACOES")).setAsMemo(anotacoes);
  liqParametrosChave(q, chave);
  q.ExecSQL();
  t.confirmar();
}
