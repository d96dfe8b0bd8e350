#include "schema/steps/UPassosFiliaisChat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QRegularExpression>
#include <QVariant>

const QString kPassoParaDivEmpFiliais = QStringLiteral("ATUALIZANDO PARADIVEMP TODAS FILIAIS");
const QString kPassoLinksChat = QStringLiteral("ATUALIZALINKSZIV");

namespace {

// The keys every branch gets with the same value: key, TIPO, value.
constexpr const char* kChavesTodasFiliais[][3] = {
  {"UTILIZAAMBIENTES", "I", "0"},
  {"DATA_NT_1.6", "D", "03.09.2018"},
  {"DATA_NT_1.6_DUP", "D", "03.09.2018"},
  {"FATURADAVIMPORTARNF", "I", "1"},
  {"UTILIZADAV", "I", "0"},
  {"DATA_NT_1.6_FAT", "D", "03.09.2018"},
  {"ENVIARSEMGTINCOMPLEMENTO", "I", "0"},
  {"ENVIAR_ICMSEFETIVO", "I", "0"},
  {"GERADECRETO47547", "I", "0"},
  {"GERACAIXALIQUIDACAORECEBER", "I", "0"},
  {"RECEBERAVISTACOMODINHEIRO_NFE", "I", "1"},
  {"TEXTODENAOCOBRANCAFCP", "S", ""},
  {"INFORMAIPIOUTRASDESPEDASDECRETO7212_2010", "I", "1"},
  {"VALIDAITENSIMPORTADOSECF", "I", "0"},
  {"USAEXTIPI", "I", "0"},
  {"VALIDABLOQUEIAULTIMADATAHORASEFAZ", "I", "2"},
  {"DATA_NT_2020.006_1.0", "D", "05.04.2021"},
  {"DATA_NT_2020.006_1.10", "D", "05.04.2021"},
  {"DATA_NT_2020.006_1.0_NFCE", "D", "05.04.2021"},
  {"DATA_NT_2020.006_1.10_NFCE", "D", "05.04.2021"},
  {"DATA_NT_2020.006_1.20", "D", "01.09.2021"},
  {"DATA_NT_2020.006_1.20_NFCE", "D", "01.09.2021"},
};

QString pfc_coluna(const char* tipo)
{
  switch (tipo[0]) {
  case 'D': return QStringLiteral("CAMPODATE");
  case 'S': return QStringLiteral("CAMPOSTRING");
  default: return QStringLiteral("CAMPOINTEGER");
  }
}

// The tax numbers of the setting, digits only; entries that are no CPF (11
// digits) or CNPJ (14 digits) are left out.
QStringList pfc_cnpjsMudancaChat()
{
  QString lista;
  try {
    lista = FEnderecoAtualizacao(QStringLiteral("CHAT.CNPJS"));
  } catch (const EErro&) {
    return {}; // no list set: no installation moves
  }
  static const QRegularExpression kSeparador(QStringLiteral("[\\s,;]+"));
  static const QRegularExpression kPontuacao(QStringLiteral("[./-]"));
  QStringList r;
  for (QString n : lista.split(kSeparador, Qt::SkipEmptyParts)) {
    n.remove(kPontuacao);
    if ((n.size() == 11 || n.size() == 14) && QRegularExpression(QStringLiteral("^[0-9]+$")).match(n).hasMatch())
      r << n;
  }
  return r;
}

void pfc_executa(TUtilsAtualizaBD& m, const QString& sql, const QString& parametro, const QVariant& valor)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  if (valor.typeId() == QMetaType::Int) q.ParamByName(parametro).setAsInteger(valor.toInt());
  else q.ParamByName(parametro).setAsString(valor.toString());
  q.ExecSQL();
}

} // namespace

QString FLinkWidgetChat(const QString& chaveWidget)
{
  const QString widget = FEnderecoAtualizacao(chaveWidget).trimmed();
  static const QRegularExpression kIdentificador(QStringLiteral("^[0-9A-Fa-f]{32}$"));
  if (!kIdentificador.match(widget).hasMatch())
    throw EErro("Identificador do chat recusado para a atualização: " + chaveWidget);
  return FUrlHttpsAtualizacao(QStringLiteral("CHAT.HOST"), "/ChatWidget/Login/" + widget) +
         QStringLiteral("?Name=$nome&CodeReference=$codcliente");
}

void PAtualizaParaDivEmpFiliais(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  try {
    const QStringList filiais = FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA, ESTADO FROM FILIAIS"), QChar(0x1f));
    for (const QString& linha : filiais) {
      const QString filial = linha.section(QChar(0x1f), 0, 0);
      const QString estado = linha.section(QChar(0x1f), 1, 1);
      PInsereParaDivEmpFiliais(m, QStringLiteral("ENVIARSEMGTIN"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                               estado == QLatin1String("MG") ? QStringLiteral("0") : QStringLiteral("1"), {},
                               QStringLiteral("0"), filial);
      const QString retido = estado == QLatin1String("PE") ? QStringLiteral("0") : QStringLiteral("1");
      PInsereParaDivEmpFiliais(m, QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), QStringLiteral("I"),
                               QStringLiteral("CAMPOINTEGER"), retido,
                               QStringLiteral("NF-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"),
                               QStringLiteral("1"), filial);
      PInsereParaDivEmpFiliais(m, QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE"), QStringLiteral("I"),
                               QStringLiteral("CAMPOINTEGER"), retido,
                               QStringLiteral("NFC-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"),
                               QStringLiteral("1"), filial);
    }
    for (const auto& c : kChavesTodasFiliais)
      PInsereParaDivEmpFiliais(m, QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), pfc_coluna(c[1]),
                               QString::fromLatin1(c[2]), {}, QStringLiteral("0"));
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro ao atualizar a tabela PARADIVEMP para todas as filiais"),
                   " Exceção: " + e.mensagem());
  }
}

void PAtualizaLinksChat(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(QStringLiteral("Atualiza Links Chat ZIV"), 0);
  try {
    const QString link1 = FLinkWidgetChat(QStringLiteral("CHAT.WIDGET1"));
    const QString link2 = FLinkWidgetChat(QStringLiteral("CHAT.WIDGET2"));
    const QStringList cnpjs = pfc_cnpjsMudancaChat();
    m.PIniciaTransacao(1);
    pfc_executa(m, QStringLiteral("UPDATE PARAFAT SET PARAFAT.LINKCHATZIV = :PLINKCHATZIV"),
                QStringLiteral("PLINKCHATZIV"), link1);
    pfc_executa(m, QStringLiteral("UPDATE PARAFAT SET PARAFAT.LINKCHATZIV1 = :PLINKCHATZIV1"),
                QStringLiteral("PLINKCHATZIV1"), link2);
    if (!cnpjs.isEmpty()) {
      QStringList parametros;
      for (int i = 0; i < cnpjs.size(); ++i) parametros << ":C" + QString::number(i);
      // The branch's number compared by its digits, whatever its punctuation.
      TConsulta q(m.conexao());
      q.setSQL("SELECT FIRST 1 FILIAIS.CODEMPRESA FROM FILIAIS WHERE REPLACE(REPLACE(REPLACE(FILIAIS.CGC, '.', ''), "
               "'/', ''), '-', '') IN (" + parametros.join(QStringLiteral(", ")) + ")");
      for (int i = 0; i < cnpjs.size(); ++i) q.ParamByName("C" + QString::number(i)).setAsString(cnpjs[i]);
      q.Open();
      const bool naLista = !q.IsEmpty();
      q.Close();
      if (naLista)
        pfc_executa(m, QStringLiteral("UPDATE PARAFAT SET PARAFAT.MUDARCHAT = :MUDARCHAT"), QStringLiteral("MUDARCHAT"),
                    QVariant(1));
    }
    m.PConfirmaTransacao(1);
    m.PGravaScript(nome, grava);
  } catch (const EErro&) {
    // Rolled back and tried again at the next update, without a report.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
}
