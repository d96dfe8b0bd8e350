#include "registers/company/UContadorFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QRegularExpression>

namespace contadorfilial {

QString FMensagemEmail(const QString& email)
{
  const QString e = email.trimmed();
  if (e.isEmpty() || TFuncoesTexto::FValidaEmail(e)) return {};
  return QStringLiteral("E-mail do contador inválido.");
}

QString FMensagemCpf(const QString& cpf)
{
  if (cpf.isEmpty() || FValidaCpfCnpj(cpf, QStringLiteral("F"))) return {};
  return QStringLiteral("CPF do contador inválido.");
}

QString FMensagemCnpj(const QString& cnpj)
{
  if (cnpj.isEmpty() || FValidaCpfCnpj(cnpj, QStringLiteral("J"))) return {};
  return QStringLiteral("CNPJ do contador inválido.");
}

bool FValidadeEmBranco(const QString& texto)
{
  return texto.isEmpty() || texto == u"  /  /    " || texto == u"__/__/____";
}

QString FMensagemValidadeCrc(const QString& texto, QString* completada)
{
  if (completada) *completada = texto;
  if (FValidadeEmBranco(texto)) return {};
  static const QRegularExpression completa(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
  try {
    const QString t = TFuncoesTexto::FCompletaData(texto, AnoBaseAtual);
    if (completada) *completada = t;
    if (completa.match(t.trimmed()).hasMatch() &&
        QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
      return {};
  } catch (const EErro&) {
  }
  if (completada) *completada = QStringLiteral("  /  /    ");
  return QStringLiteral("Data de validade do CRC inválida!");
}

QString FMensagemTipoPessoa(const QString& letra, bool focoNoCombo)
{
  if (letra.isEmpty()) return focoNoCombo ? QString() : QStringLiteral("Tipo de pessoa não pode ficar em branco.");
  if (letra != u"F" && letra != u"J") return QStringLiteral("Tipo de pessoa inválido.");
  return {};
}

QString FTextoTipoPessoa(const QString& letra)
{
  if (letra == u"F") return QStringLiteral("FÍSICA");
  if (letra == u"J") return QStringLiteral("JURÍDICA");
  return {};
}

QString FMascaraCgcCpf(const QString& letra, const QString& digitos)
{
  const QString d = FExtraiDigitos(digitos);
  if (letra == u"F" && d.size() == 11)
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
  if (letra == u"J" && d.size() == 14)
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
  if (letra == u"F" || letra == u"J") return d;
  return {};
}

QString FCgcCpfSocio(const QString& digitado, QString* mensagem)
{
  // The mask's literals removed, the text must be a number (an empty one is not).
  QString d = digitado;
  d.remove(QRegularExpression(QStringLiteral("[./\\-_ ]")));
  d = d.left(14);
  static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
  const bool numero = soDigitos.match(d).hasMatch();
  if (numero && FValidaCpfCnpj(d, QStringLiteral("J"))) return FMascaraCgcCpf(QStringLiteral("J"), d);
  if (numero && FValidaCpfCnpj(d, QStringLiteral("F"))) return FMascaraCgcCpf(QStringLiteral("F"), d);
  if (mensagem) *mensagem = QStringLiteral("CNPJ/CPF do sócio principal inválido.");
  return {};
}

bool FPerguntaEmailContador(const QString& email, const TConfiguraalertafiscal* c)
{
  return email.isEmpty() && c && c->GetId() > 0 && !c->GetServidorsmtp().isEmpty() &&
         !c->GetUsuarioemail().isEmpty();
}

QString FPerguntaSemEmailContador()
{
  return QStringLiteral("Atenção: \r\rO e-mail do contador não foi informado e existem configurações de \r"
                        "envio de e-mail de alerta para geração de documento fiscal. \r"
                        "Nesta condição, ao gerar o arquivo Sintegra o e-mail não será enviado.\r\r"
                        "Deseja prosseguir?");
}

} // namespace contadorfilial

QString TContadorFilialBO::FMensagemEstado(const QString& estado, const QString& codCidade)
{
  if (estado.isEmpty()) return codCidade.isEmpty() ? QString() : QStringLiteral("O Estado não pode ficar em branco!");
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM ESTADOS) AS TOTAL, "
                          "(SELECT COUNT(*) FROM ESTADOS WHERE ESTADO = :PEstado) AS ACHOU FROM RDB$DATABASE"));
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
  q.Open();
  if (q.FieldByName(QStringLiteral("TOTAL")).AsInteger() == 0 || q.FieldByName(QStringLiteral("ACHOU")).AsInteger() > 0)
    return {};
  return QStringLiteral("Este estado não foi cadastrado!");
}

QString TContadorFilialBO::FMensagemCidade(const QString& estado, QString& codigo)
{
  if (estado.isEmpty() || codigo.isEmpty()) return {};
  codigo = FZeroEsquerda(codigo, 5);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CIDADES WHERE CODCIDADE = :PCidade AND ESTADO = :PEstado"));
  q.ParamByName(QStringLiteral("PCidade")).setAsString(codigo);
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return {};
  return QStringLiteral("Código da cidade do contador não cadastrada!");
}

QString TContadorFilialBO::FMensagemEstadoFilial(const QString& estado)
{
  if (estado.trimmed().isEmpty()) return QStringLiteral("O Estado da filial não pode ficar em branco!");
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ESTADOS WHERE ESTADO = :PEstado"));
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado.trimmed());
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0 ? QString()
                                                             : QStringLiteral("O Estado da filial não está cadastrado!");
}

QList<QPair<QString, QString>> TContadorFilialBO::FCidadesDoEstado(const QString& estado)
{
  QList<QPair<QString, QString>> r;
  if (estado.trimmed().isEmpty()) return r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES WHERE ESTADO = :PEstado ORDER BY CIDADE"));
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado.trimmed());
  q.Open();
  for (; !q.Eof(); q.Next())
    r.append({q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed(),
              q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed()});
  return r;
}

namespace {

// An integer field's value: 0 when the text is not an integer.
int ctf_Inteiro(const QString& texto)
{
  bool ok = false;
  const int v = texto.trimmed().remove(QLatin1Char('.')).toInt(&ok);
  return ok ? v : 0;
}

} // namespace

void TContadorFilialBO::PGrava(const QString& codEmpresa, const TDadosFilialComplemento& d, bool inclusao)
{
  QList<QPair<QString, QVariant>> colunas = {
    {"CONTADOR", d.contador},
    {"CPFCONTADOR", d.cpfContador},
    {"CRC", d.crc},
    {"SEQUENCIALCRC", d.sequencialCrc},
    {"CNPJCONTADOR", d.cnpjContador},
    {"CEPCONTADOR", FExtraiDigitos(d.cepContador)},
    {"ENDERECOCONTADOR", d.enderecoContador},
    {"NUMENDCONTADOR", d.numEndContador},
    {"COMPLENDCONTADOR", d.complEndContador},
    {"ESTADOCONTADOR", d.ufContador},
    {"BAIRROCONTADOR", d.bairroContador},
    {"FONECONTADOR", d.foneContador},
    {"FAXCONTADOR", d.faxContador},
    {"EMAILCONTADOR", d.emailContador},
    {"CODCIDADECONTADOR", d.codCidadeContador},
    {"SOCIOPRINCIPAL", d.socioPrincipal},
    {"PESSOASOCIO_FJ", d.pessoaSocio},
    {"CPFPRINCIPAL", FExtraiDigitos(d.cpfPrincipal)},
    {"USUARIO_SMART_TEF", d.usuarioSmartTef.trimmed()},
    {"SENHA_SMART_TEF", d.senhaSmartTef.trimmed()},
    {"CHAVE_SMART_TEF", d.chaveSmartTef.trimmed()},
    {"CODCAPS", ctf_Inteiro(d.codCaps)},
    {"CLIENT_ID_CAPS", inclusao ? d.clientIdCaps : d.clientIdCaps.trimmed()},
    {"EMPRESA_EMISSAO_FISCAL_CAPS", ctf_Inteiro(d.empresaEmissaoFiscalCaps)},
    {"UTILIZAVAECF", d.utilizavaEcf ? 1 : 0},
  };
  if (!contadorfilial::FValidadeEmBranco(d.validadeCrc)) {
    const QDate data = QDate::fromString(d.validadeCrc.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) throw EErro(QStringLiteral("Data de validade do CRC inválida!"));
    colunas.append({QStringLiteral("DATAVALIDADECRC"), data});
  }
  QStringList sets;
  for (int i = 0; i < colunas.size(); ++i) sets << colunas[i].first + QStringLiteral(" = :P%1").arg(i);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE FILIAIS SET %1 WHERE CODEMPRESA = :PEmpresa").arg(sets.join(QStringLiteral(", "))));
  for (int i = 0; i < colunas.size(); ++i) {
    const QVariant& v = colunas[i].second;
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
    if (v.typeId() == QMetaType::Int) {
      p.setAsInteger(v.toInt());
    } else if (v.typeId() == QMetaType::QDate) {
      p.setAsDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    } else if (v.toString().isEmpty()) {
      p.setAsString(QString());
      p.Clear();
    } else {
      p.setAsString(v.toString());
    }
  }
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.ExecSQL();
}

TDadosFilialComplemento TContadorFilialBO::FLe(const QString& codEmpresa)
{
  TDadosFilialComplemento d;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT * FROM FILIAIS WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return d;
  const auto c = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
  d.contador = c("CONTADOR");
  d.cpfContador = c("CPFCONTADOR");
  d.cnpjContador = c("CNPJCONTADOR");
  d.cepContador = c("CEPCONTADOR");
  d.enderecoContador = c("ENDERECOCONTADOR");
  d.numEndContador = c("NUMENDCONTADOR");
  d.complEndContador = c("COMPLENDCONTADOR");
  d.bairroContador = c("BAIRROCONTADOR");
  d.ufContador = c("ESTADOCONTADOR");
  d.codCidadeContador = c("CODCIDADECONTADOR");
  d.foneContador = FFormataTelefone(c("FONECONTADOR"));
  d.faxContador = FFormataTelefone(c("FAXCONTADOR"));
  d.emailContador = c("EMAILCONTADOR");
  d.crc = c("CRC");
  d.sequencialCrc = c("SEQUENCIALCRC");
  const QVariant validade = q.FieldByName(QStringLiteral("DATAVALIDADECRC")).Value();
  d.validadeCrc = validade.isNull() ? QString() : validade.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  d.socioPrincipal = c("SOCIOPRINCIPAL");
  const QString letra = c("PESSOASOCIO_FJ").trimmed();
  d.pessoaSocio = (letra == u"F" || letra == u"J") ? letra : QString();
  d.cpfPrincipal = contadorfilial::FMascaraCgcCpf(d.pessoaSocio, c("CPFPRINCIPAL"));
  d.usuarioSmartTef = c("USUARIO_SMART_TEF");
  d.senhaSmartTef = c("SENHA_SMART_TEF");
  d.chaveSmartTef = c("CHAVE_SMART_TEF");
  d.codCaps = QString::number(q.FieldByName(QStringLiteral("CODCAPS")).AsInteger());
  d.clientIdCaps = c("CLIENT_ID_CAPS");
  d.empresaEmissaoFiscalCaps = QString::number(q.FieldByName(QStringLiteral("EMPRESA_EMISSAO_FISCAL_CAPS")).AsInteger());
  d.utilizavaEcf = q.FieldByName(QStringLiteral("UTILIZAVAECF")).AsInteger() == 1;
  return d;
}
