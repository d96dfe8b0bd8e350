// The older fixed-width return files (bank 0409, bank 0356, bank 0104 models
// 2, 9 and 8) run as the return window starts them: header and account
// refusals, each occurrence code of each layout against a fixture database,
// the amounts of a settlement, an error injected at each statement of one
// run per reader, and the receivable lookups they use, as a table.
#include "URetornoArquivoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UReceberAberto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "receivables/bankreturn/UBuscaTituloRetorno.h"
#include "receivables/bankreturn/UMsgRejeicao.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "receivables/bankreturn/URetornosAntigos.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QStringList kOaTabelas = {"DOCUREC", "MOVIREC", "MOVIBAN", "ENCELIQ", "MOVLOG", "MVINTEG", "PARAMREM"};

using TCampos = QList<QPair<int, QString>>;

// A record of `tamanho` columns with `campos` at their 1-based columns.
QString oaRegistro(int tamanho, const TCampos& campos)
{
  QString l(tamanho, QLatin1Char(' '));
  for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
  return l;
}

QString oaV(double v, int largura = 13) { return QString::number(qRound64(v * 100)).rightJustified(largura, '0'); }

QByteArray oaArquivo(const QStringList& linhas) { return (linhas.join("\r\n") + "\r\n").toLatin1(); }

// A CNAB 400 detail: the columns every layout shares.
struct TDet {
  QString codigo, data = "090324", docArquivo, vencimento = "010324";
  double face = 100, tarifa = 0, desc1 = 0, desc2 = 0, pago = 0, juros = 0;
  TCampos proprios;   // the layout's own columns
};

QString oaDetalhe400(const TDet& d)
{
  TCampos c = {{1, "1"},
               {109, d.codigo},
               {111, d.data},
               {117, d.docArquivo.leftJustified(10)},
               {147, d.vencimento},
               {153, oaV(d.face)},
               {176, oaV(d.tarifa)},
               {228, oaV(d.desc1)},
               {241, oaV(d.desc2)},
               {254, oaV(d.pago)},
               {267, oaV(d.juros)}};
  c += d.proprios;
  return oaRegistro(400, c);
}

// Bank 0409: agency 0123, account 555512 on every detail.
QString oaUnibanco(const QString& cliente, const QString& documento, const QString& nossoNumero, TDet d)
{
  d.proprios += TCampos{{18, "0123"}, {22, "555512"}, {38, "DP"}, {40, cliente}, {49, documento.leftJustified(15)},
                        {127, nossoNumero.leftJustified(11)}, {380, "000000"}};
  return oaDetalhe400(d);
}
QString oaCabUnibanco(const QString& nome = "UNIBANCO", const QString& ceret = "")
{
  return oaRegistro(400, {{1, "02"}, {3, "RETORNO"}, {77, "409"}, {80, nome}, {95, "090324"}, {115, ceret}});
}

// Bank 0104 model 2: agency 0456; the account's columns (34-41) end where the
// customer's code begins (38), so the file names the account "0007" + "0000".
QString oaCaixa2(const QString& documento, const QString& nossoNumero, TDet d, const QString& motivos = "",
                 const QString& credito = "")
{
  d.proprios += TCampos{{27, "0456"}, {34, "00077771"}, {38, "00000007"}, {46, "DP"},
                        {48, documento.leftJustified(15)}, {63, nossoNumero.leftJustified(11)}, {80, motivos},
                        {294, credito}};
  return oaDetalhe400(d);
}
QString oaCabCaixa2(const QString& retorno = "R.TESTE")
{
  return oaRegistro(400, {{1, "02"}, {3, retorno}, {77, "104"}, {80, "C ECON FEDERAL"}, {95, "090324"}});
}

// Bank 0356: agency 0789, account 3333333.
QString oaReal(const QString& cliente, const QString& documento, const QString& nossoNumero, TDet d,
               const QString& motivos = "")
{
  d.proprios += TCampos{{19, "0789"}, {24, "3333333"}, {38, "DP"}, {40, cliente}, {49, documento.leftJustified(14)},
                        {65, nossoNumero.leftJustified(7)}, {342, motivos}};
  return oaDetalhe400(d);
}
QString oaCabReal()
{
  return oaRegistro(400, {{1, "02"}, {3, "RETORNO"}, {77, "356"}, {80, "BANCO REAL"}, {95, "090324"}});
}

// Bank 0104 CNAB 240: a T and a U segment.
struct TSeg {
  QString codigo, nossoNumero, seuNumero, vencimento = "01032024", motivos;
  double tarifa = 0, juros = 0, desconto = 0, pago = 0, liquido = 0;
  QString ocorrencia = "09032024", credito = "10032024";
};
QStringList oaTU(const TSeg& s, int modelo)
{
  return {oaRegistro(240, {{1, "1040001"}, {8, "3"}, {14, "T"}, {16, s.codigo},
                           {modelo == 9 ? 39 : 47, s.nossoNumero}, {59, s.seuNumero.leftJustified(15)},
                           {74, s.vencimento}, {199, oaV(s.tarifa, 15)}, {214, s.motivos}}),
          oaRegistro(240, {{1, "1040001"}, {8, "3"}, {14, "U"}, {16, s.codigo}, {18, oaV(s.juros, 15)},
                           {33, oaV(s.desconto, 15)}, {78, oaV(s.pago, 15)}, {93, oaV(s.liquido, 15)},
                           {138, s.ocorrencia}, {146, s.credito}})};
}
QByteArray oaArquivo240(const QList<TSeg>& titulos, int modelo, const QString& contaCabecalho = "")
{
  QStringList l;
  TCampos h = {{1, "10400000"}, {103, "CAIXA ECONOMICA FEDERAL"}, {144, "09032024"}};
  if (modelo == 9)
    h += TCampos{{53, "004567"}, {59, "123456"}};
  else
    h += TCampos{{54, "4567"}, {63, contaCabecalho.isEmpty() ? "00012345" : contaCabecalho}};
  l << oaRegistro(240, h) << oaRegistro(240, {{1, "10400011"}, {8, "1"}});
  for (const TSeg& s : titulos) l += oaTU(s, modelo);
  l << oaRegistro(240, {{1, "10499999"}, {8, "9"}});
  return oaArquivo(l);
}

} // namespace

class RetornosAntigos : public TesteRetornoArquivo {
protected:
  void SetUp() override
  {
    TesteRetornoArquivo::SetUp();
    RazaoEmpresa = "EMPRESA MODELO LTDA";
    PRegistraRetornosAntigos();
    for (const char* sql : {
           "UPDATE PARAREC SET FORMAPGTOCARTORIO = '02'",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('02', 'CARTORIO', 'B', '007')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0104', 'CAIXA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0409', 'UNIBANCO')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0356', 'REAL')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0409', '0123', '5555-12', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0356', '0789', '3333333-0', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '4567', '12345-6', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '0456', '00070000-1', '01')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0409', '0123', '555512', '', 0)",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0356', '0789', '3333333', '', 0)",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0104', '4567', '12345', '123456', 9)",
         })
      executar(QString::fromUtf8(sql));
  }

  void documento(const QString& codigo, double valor = 100, const QString& nossoNumero = {})
  {
    teste::PInsereReceberAberto(conexao(), {codigo, valor, nossoNumero.isEmpty() ? QString() : "0409", nossoNumero});
  }
  void modelo(int m) { executar(QString("UPDATE PARAMREM SET MODELO = %1 WHERE CODBANCO = '0104'").arg(m)); }
  // The run as the window starts it; the run's tables stay in m_tab.
  bool executa(const QString& banco, const QByteArray& dados, const QString& nome = "RET.TXT")
  {
    const QString arq = grava(nome, dados);
    TRetornoArquivoBO bo(m_cn.get());
    m_avisos.clear();
    m_recusas = 0;
    bo.aviso = [this](const QString& m) { m_avisos << m; };
    bo.bancoRecusado = [this] { ++m_recusas; };
    const bool ok = bo.FExecuta({banco, arq, {}, {}, {}});
    m_tab = bo.Processamento().Tabelas();
    m_confirmados = bo.Processamento().QtdConfirmados;
    return ok;
  }
  QStringList docurec() { return linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, VALORDESC, NOSSONUMERO FROM DOCUREC ORDER BY CODDOCTO"); }
  QStringList movirec()
  {
    return linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODFORMAPGTO, "
                  "DT_MOVIMENTO FROM MOVIREC ORDER BY CODDOCTO, NUMORD");
  }
  QStringList ocorrencias() const
  {
    QStringList r;
    for (const auto& o : m_tab.GravaOcorrencias)
      r << o.TipoOcorre + "|" + o.Documento.trimmed() + "|" + o.NossoNumero + "|" + o.Motivo.trimmed();
    return r;
  }
  int estado() { return contagem("SELECT COUNT(*) FROM MOVIREC") + contagem("SELECT COUNT(*) FROM MOVIBAN"); }

  int m_recusas = 0, m_confirmados = 0;
  TTabelasRetorno m_tab;
};

TEST_F(RetornosAntigos, CabecalhoEContaRecusadosNaoGravamNada)
{
  const QString detUni = oaUnibanco("00000007", "U1", "", {"06"});
  struct TCaso {
    const char* nome;
    QString banco;
    QStringList linhas;
    QString mensagem;
  };
  const QString uni = FMsgArquivoInvalido("Arquivo inválido para o layout do Unibanco.");
  const QList<TCaso> casos = {
    {"unibanco sem detalhe na segunda linha", "0409", {oaCabUnibanco(), oaRegistro(400, {{1, "9"}})}, uni},
    {"unibanco com outro nome", "0409", {oaCabUnibanco("BANCO X"), detUni}, uni},
    {"real", "0356", {oaCabUnibanco(), detUni}, FMsgArquivoInvalido("Arquivo inválido para o layout do Bco. Real")},
    {"caixa 2", "0104", {oaCabCaixa2("REMESSA"), oaCaixa2("C1", "", {"21"})},
     FMsgArquivoInvalido("Arquivo inválido para o layout da Caixa Econ. Federal.")},
    {"conta do unibanco", "0409",
     {oaCabUnibanco(), oaDetalhe400({"06", "090324", "", "010324", 100, 0, 0, 0, 0, 0, {{18, "0999"}, {22, "888888"}}})},
     "A conta 888888 e/ou agência 0999 deste retorno \rnão foram localizadas para a empresa/filial selecionada "
     "\"01\"."},
  };
  modelo(2);
  documento("U1");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(executa(c.banco, oaArquivo(c.linhas)));
    EXPECT_EQ(m_avisos, QStringList{c.mensagem});
    EXPECT_EQ(m_recusas, 1);
    EXPECT_EQ(0, estado());
  }
  // Lower-case letters of the bank's name are read as upper-case.
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco("unibanco"), oaUnibanco("00000007", "U1", "", {"09"})})));
  // Model 9's header of another agreement.
  modelo(9);
  executar("UPDATE PARAMREM SET NOCONVENIO = '654321' WHERE CODBANCO = '0104'");
  EXPECT_FALSE(executa("0104", oaArquivo240({{"06", "1"}}, 9)));
  EXPECT_EQ(m_avisos, QStringList{"A conta 123456 e/ou agência 004567 deste retorno \rnão foram localizadas para a "
                                  "empresa/filial selecionada \"01\"."});
  // A model without a reader of its own processes nothing.
  modelo(5);
  EXPECT_FALSE(executa("0104", oaArquivo240({{"06", "1"}}, 9)));
  EXPECT_EQ(m_avisos, QStringList{"Retorno não implementado no sistema"});
  EXPECT_EQ(0, estado());
}

TEST_F(RetornosAntigos, ModeloDaCaixaSemLeitorRespondeFalso)
{
  TProcessaRetornoBO bo(conexao());
  const TArquivoRetorno arquivo(QStringList{oaRegistro(240, {{1, "10400000"}})});
  QStringList avisos;
  TContextoRetorno ctx{bo, arquivo, "0104", "01", 5, {}, [&](const QString& m) { avisos << m; }, {}};
  EXPECT_FALSE(FProcessaRetornoCaixa(ctx));
  EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(RetornosAntigos, ValorNaoNumericoInterrompeACorrida)
{
  documento("U1");
  QString det = oaUnibanco("00000007", "U1", "", {"06", "090324", "", "010324", 100, 0, 0, 0, 100});
  det.replace(253, 13, "00000001X0000");
  EXPECT_FALSE(executa("0409", oaArquivo({oaCabUnibanco(), det})));
  ASSERT_EQ(m_avisos.size(), 1);
  EXPECT_TRUE(m_avisos[0].startsWith("Erro no processamento do arquivo retorno.\nValor inválido no arquivo retorno"));
  EXPECT_EQ(0, estado());
  EXPECT_EQ(docurec(), (QStringList{"U1|1|0.00|0.00|-"}));
}

TEST_F(RetornosAntigos, UnibancoComumECeret)
{
  documento("U1");           // confirmed
  documento("U2", 100, "00000000022");   // paid in full
  documento("U3", 100, "00000000033");   // paid less a discount: in part
  documento("U4", 100, "00000000044");   // paid in part
  documento("U5", 100, "9990001");   // found by its number alone in the CERET file
  const auto d = [](const QString& c, double pago, double d1 = 0, double d2 = 0, double tarifa = 0) {
    TDet x{c};
    x.docArquivo = "ARQ" + c;
    x.pago = pago;
    x.desc1 = d1;
    x.desc2 = d2;
    x.tarifa = tarifa;
    return x;
  };
  const QByteArray comum = oaArquivo({oaCabUnibanco(),
                                      oaUnibanco("00000007", "U1", "12345678901", d("02", 0)),
                                      oaUnibanco("00000007", "U9", "", d("03", 0)),
                                      oaUnibanco("00000007", "U2", "00000000022", d("06", 100)),
                                      oaUnibanco("00000007", "U3", "00000000033", d("06", 90, 4, 6)),
                                      oaUnibanco("00000007", "U4", "00000000044", d("06", 60)),
                                      oaUnibanco("00000007", "U1", "", d("09", 0, 0, 0, 2.5)),
                                      oaUnibanco("00000007", "U8", "", d("06", 50)),
                                      oaRegistro(400, {{1, "9"}})});
  EXPECT_TRUE(executa("0409", comum));
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(docurec(), (QStringList{"U1|1|0.00|0.00|12345678901", "U2|2|100.00|0.00|00000000022",
                                    "U3|3|90.00|0.00|00000000033", "U4|3|60.00|0.00|00000000044",
                                    "U5|1|0.00|0.00|9990001"}));
  EXPECT_EQ(movirec(), (QStringList{"U2|04|100.00|0.00|0.00|070|B|01|09/03/2024",
                                    "U3|05|90.00|0.00|0.00|070|B|01|09/03/2024",
                                    "U4|05|60.00|0.00|0.00|070|B|01|09/03/2024"}));
  const QString rejeicao = FMsgRejeicao("000000", "0409");
  EXPECT_EQ(ocorrencias(), (QStringList{"2|ARQ03||" + rejeicao, "4|U2|0000000002-2|", "4|U3|0000000003-3|",
                                        "4|U4|0000000004-4|", "7|U1||Retorno: 09 Motivo Cobrança de Tarifa: 00",
                                        "3|ARQ06||Liquidação não realizada. Documento não localizado no banco de "
                                        "dados"}));
  ASSERT_EQ(m_tab.KbTarifa.size(), 1);
  EXPECT_EQ(m_tab.KbTarifa[0].CodDocto, "U1");
  EXPECT_DOUBLE_EQ(m_tab.KbTarifa[0].Valor, 2.5);

  // The same liquidations again: already settled, nothing written twice.
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "U2", "00000000022", d("06", 100)),
                                         oaUnibanco("00000007", "U3", "00000000033", d("06", 90, 4, 6))}),
                      "RET2.TXT"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_TRUE(ocorrencias().contains("3|U2|0000000002-2|Documento já liquidado no banco de dados."));

  // CERET: no key columns; a confirmation never finds its title, a
  // liquidation is found by its number.
  TDet c02 = d("02", 0), c06 = d("06", 100);
  c02.proprios = {{18, "0123"}, {22, "555512"}, {63, "1234567"}};
  c06.proprios = {{18, "0123"}, {22, "555512"}, {63, "9990001"}};
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco("UNIBANCO", "CERET"), oaDetalhe400(c02), oaDetalhe400(c06)}),
                      "CERET.TXT"));
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(ocorrencias(), (QStringList{"1|1234567|123456-7|Registro não encontrado no sistema - *",
                                        "4|U5|999000-1|"}));
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC WHERE CODDOCTO = 'U5'"), QStringList{"2|100.00"});
}

TEST_F(RetornosAntigos, CaixaModelo2)
{
  modelo(2);
  executar("UPDATE PARAREC SET USARDTCREDLIQ = 1");
  // Numbers kept at the remittance without their check digit.
  documento("C1", 100, "1234567890");
  documento("C2", 100, "2222222222");
  documento("C3", 100, "3333333333");
  const auto d = [](const QString& c, double pago, double abat = 0, double desc = 0) {
    TDet x{c};
    x.docArquivo = "ARQ" + c;
    x.pago = pago;
    x.desc1 = abat;
    x.desc2 = desc;
    return x;
  };
  const bool ok = executa("0104", oaArquivo({oaCabCaixa2("R.TESTE"),
                                         oaCaixa2("C1", "12345678901", d("01", 0)),
                                         oaCaixa2("C9", "", d("01", 0)),
                                         oaCaixa2("C3", "", d("99", 0), "08 "),
                                         oaCaixa2("C2", "22222222222", d("21", 90, 5, 5), "", "000000"),
                                         oaCaixa2("C3", "33333333333", d("22", 100), "", "120324"),
                                         oaRegistro(400, {{1, "9"}})}));
  EXPECT_TRUE(ok) << m_avisos.join("/").toStdString();
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(docurec(), (QStringList{"C1|1|0.00|0.00|12345678901", "C2|3|90.00|0.00|2222222222-2",
                                    "C3|2|100.00|0.00|3333333333-3"}));
  // Credit date of zeros: the settlement date stays; a valid one moves it.
  EXPECT_EQ(movirec(), (QStringList{"C2|05|90.00|0.00|0.00|070|B|01|09/03/2024",
                                    "C3|04|100.00|0.00|0.00|070|B|01|12/03/2024"}));
  EXPECT_EQ(ocorrencias(),
            (QStringList{"1|ARQ01||Registro não encontrado no sistema - 00000007DPC9",
                         "2|ARQ99||" + FMsgRejeicao("08 ", "0104"), "4|C2|2222222222-2|", "4|C3|3333333333-3|"}));
}

TEST_F(RetornosAntigos, BancoReal)
{
  documento("R1", 100, "3333333");
  documento("R5");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', 'R7', '00000099', '2024-02-01', "
           "'2024-03-01', 100, 0, 0, '1', '1', '01')");
  const auto d = [](const QString& c, double pago = 0) {
    TDet x{c};
    x.pago = pago;
    x.juros = 1.5;
    return x;
  };
  EXPECT_TRUE(executa("0356", oaArquivo({oaCabReal(),
                                         oaReal("00000007", "R9", "1111111", d("02")),
                                         oaReal("00000007", "R1", "2222222", d("03"), "08"),
                                         oaReal("00000007", "R5", "", d("05")),
                                         oaReal("00000007", "R8", "", d("06", 80)),
                                         oaReal("00000007", "R1", "3333333", d("06", 101.5)),
                                         oaReal("00000099", "R7", "", d("25"))})));
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(docurec(), (QStringList{"R1|2|100.00|0.00|3333333", "R5|1|0.00|0.00|-", "R7|1|0.00|0.00|-"}));
  EXPECT_EQ(movirec(), (QStringList{"R1|04|101.50|1.50|0.00|070|B|01|09/03/2024"}));
  const QString rejeicao = FMsgRejeicao("08", "0356");
  EXPECT_EQ(ocorrencias(), (QStringList{"1|R9|1111111|Registro não encontrado no sistema - DP00000007 R9",
                                        "2|R1|2222222|" + rejeicao, "5|R5||",
                                        "3|R8||Liquidação não realizada. Documento não localizado no banco de dados",
                                        "4|R1|3333333|"}));
  ASSERT_EQ(m_tab.Rejeitados.size(), 1);
  EXPECT_EQ(m_tab.Rejeitados[0].Motivo, rejeicao);
  EXPECT_EQ(m_tab.Rejeitados[0].NossoNumero, "222222-2");
  QStringList nao;
  for (const auto& l : m_tab.NaoProcessados)
    nao << l.Documento + "|" + l.Nome + "|" + QString::number(l.ValorPago) + "|" + QString::number(l.Acrescimos);
  EXPECT_EQ(nao, (QStringList{"R9|NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO|0|1.5", "R5|JOANA PRADO|0|1.5",
                              "R8|CLIENTE NAO LOCALIZADO|80|1.5"}));
  ASSERT_EQ(m_tab.Cartorios.size(), 1);
  EXPECT_EQ(m_tab.Cartorios[0].Documento, "R7");
  EXPECT_EQ(m_tab.Cartorios[0].Motivo, "CLIENTE NAO IDENTIFICADO");
}

TEST_F(RetornosAntigos, CaixaModelos9e8)
{
  documento("C1");
  documento("C2");
  documento("C3");
  documento("C4");
  documento("C5");
  executar("UPDATE DOCUREC SET SITUACAO = '5' WHERE CODDOCTO = 'C4'");
  executar("UPDATE DOCUREC SET NOSSONUMERO = '1000000000000000003' WHERE CODDOCTO = 'C3'");
  const auto s = [](const QString& c, const QString& seu, double pago = 0) {
    TSeg x{c, QString("%1").arg(seu.mid(1).toInt(), 19, 10, QChar('0')), seu};
    x.pago = x.liquido = pago;
    return x;
  };
  TSeg naoAchado = s("02", "C9");
  naoAchado.juros = 1;
  naoAchado.desconto = 2;
  naoAchado.pago = 97;
  TSeg cartorio = s("06", "C2", 100);
  cartorio.motivos = "0008";
  TSeg acima = s("17", "C5", 120);
  TSeg protesto = s("25", "C1");
  TSeg jaProtestado = s("25", "C4");
  TSeg notario = s("23", "C3");
  notario.nossoNumero = "1000000000000000003";
  const QList<TSeg> titulos = {naoAchado, s("03", "C9"), notario, jaProtestado, protesto, cartorio, acima};
  EXPECT_TRUE(executa("0104", oaArquivo240(titulos, 9)));
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(docurec(), (QStringList{"C1|5|0.00|0.00|-", "C2|2|100.00|0.00|0000000000000000002",
                                    "C3|1|0.00|0.00|1000000000000000003", "C4|5|0.00|0.00|-",
                                    "C5|2|100.00|0.00|0000000000000000005"}));
  EXPECT_EQ(movirec(), (QStringList{"C1|03|0.00|0.00|0.00|-|B|-|09/03/2024",
                                    "C2|04|100.00|0.00|0.00|070|B|02|09/03/2024",
                                    "C5|04|120.00|20.00|0.00|070|B|01|09/03/2024"}));
  ASSERT_EQ(m_tab.NaoProcessados.size(), 1);
  const TLinhaOcorrenciaRetorno& n = m_tab.NaoProcessados[0];
  EXPECT_EQ(n.Nome, QString("NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO"));
  EXPECT_EQ(n.Documento, "C9");
  EXPECT_EQ(n.Dt_Ocorrencia, "09/03/2024");
  EXPECT_DOUBLE_EQ(n.ValorPago, 97);
  EXPECT_DOUBLE_EQ(n.Desconto, 2);
  EXPECT_DOUBLE_EQ(n.Acrescimos, 1);
  ASSERT_EQ(m_tab.Rejeitados.size(), 1);
  EXPECT_EQ(m_tab.Rejeitados[0].Documento, "5C9       - ");
  ASSERT_EQ(m_tab.Cartorios.size(), 1);
  EXPECT_EQ(m_tab.Cartorios[0].Motivo, "JOANA PRADO");
  EXPECT_EQ(m_tab.Liquidados.size(), 2);

  // A second return of the same liquidations skips them without a record;
  // its tariff is debited to the bank under "RB" and the file's date.
  executar("UPDATE PARABAN SET TIPOLANTARIFA = '050', GERAMOVIBANDESPBANCARIA = 1");
  executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D')");
  TSeg comTarifa = acima;
  comTarifa.tarifa = 1.5;
  EXPECT_TRUE(executa("0104", oaArquivo240({cartorio, comTarifa}, 9), "RET2.TXT"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_TRUE(m_tab.NaoProcessados.isEmpty());
  EXPECT_TRUE(m_tab.Liquidados.isEmpty());
  EXPECT_EQ(linhas("SELECT DC, VALORMOV, TIPOLANC, NUMDOC, HISTORICO FROM MOVIBAN WHERE NUMDOC STARTING WITH 'RB'"),
            QStringList{"D|1.50|050|RB09/03/2024|Debito de tarifas: TARIFA COBRANCA"});

  // Model 8: the header's account with leading zeros; the number at 47-57.
  modelo(8);
  executar("UPDATE PARAMREM SET NOCONVENIO = '' WHERE CODBANCO = '0104'");
  documento("C6", 100);
  TSeg m8 = s("06", "C6", 100);
  m8.nossoNumero = "00000000006";
  EXPECT_TRUE(executa("0104", oaArquivo240({m8}, 8, "00012345"), "RET8.TXT"));
  EXPECT_EQ(linhas("SELECT SITUACAO, NOSSONUMERO FROM DOCUREC WHERE CODDOCTO = 'C6'"), QStringList{"2|00000000006"});
  EXPECT_FALSE(executa("0104", oaArquivo240({m8}, 8, "0001234X"), "RET8B.TXT"));
  EXPECT_TRUE(m_avisos.value(0).startsWith("Erro no processamento do arquivo retorno.\nConta inválida"));
}

TEST_F(RetornosAntigos, FalhaEmCadaComandoDeUmaCorridaPorLeitor)
{
  struct TCaso {
    const char* nome;
    QString banco;
    int modelo;
    QByteArray dados;
  };
  TDet uni{"06"};
  uni.pago = 60;
  TDet cx{"21"};
  cx.pago = 100;
  TDet re{"06"};
  re.pago = 100;
  TSeg s240{"06", "0000000000000000003", "C3"};
  s240.pago = 100;
  TSeg s240b{"25", "0000000000000000004", "C4"};
  TSeg s8{"06", "00000000003", "C3"};
  s8.pago = 80;
  const QList<TCaso> casos = {
    {"unibanco", "0409", 0,
     oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "C1", "", uni),
                oaUnibanco("00000007", "C2", "", TDet{"02"})})},
    {"caixa 2", "0104", 2, oaArquivo({oaCabCaixa2(), oaCaixa2("C1", "", cx), oaCaixa2("C2", "", TDet{"01"})})},
    {"real", "0356", 0, oaArquivo({oaCabReal(), oaReal("00000007", "C1", "", re)})},
    {"caixa 9", "0104", 9, oaArquivo240({s240, s240b}, 9)},
    {"caixa 8", "0104", 8, oaArquivo240({s8}, 8)},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM MOVIREC");
    executar("DELETE FROM MOVIBAN");
    executar("DELETE FROM ENCELIQ");
    executar("DELETE FROM DOCUREC");
    for (const char* d : {"C1", "C2", "C3", "C4"}) documento(d);
    modelo(c.modelo);
    if (c.modelo == 8) executar("UPDATE PARAMREM SET NOCONVENIO = '' WHERE CODBANCO = '0104'");
    const QString arq = m_pasta.filePath("FALHA.RET");
    const auto prepara = [&] { grava("FALHA.RET", c.dados); };
    const auto corrida = [&] {
      TRetornoArquivoBO bo(m_cn.get());
      bo.aviso = [](const QString&) {};
      bo.FExecuta({c.banco, arq, {}, {}, {}});
    };
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kOaTabelas, corrida, prepara);
    EXPECT_EQ(QStringList(), r.problemas);
    EXPECT_GT(r.falhasInjetadas, 5);
    EXPECT_GE(contagem("SELECT COUNT(*) FROM MOVIREC"), 1);
    EXPECT_FALSE(m_cn->emTransacao());
  }
}

TEST_F(RetornosAntigos, BuscaDeTitulosComoTabela)
{
  documento("D1", 100, "1234567");
  documento("D2", 100, "7654321-0");
  teste::PInsereReceberAberto(conexao(), {"D3", 100, "0104", "55555"});
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', 'D3', '00000008', '2024-02-01', "
           "'2024-04-01', 100, 0, 0, '1', '1', '01')");
  struct TCaso {
    const char* nome;
    QString razao, cliente, tipo, nossoNumero, documento;
    QString achado;   // the found document, empty when refused
  };
  const QList<TCaso> casos = {
    {"pela chave", "", "00000007", "DP", "", "D1", "D1"},
    {"chave e numero", "", "00000007", "DP", "1234567", "D1", "D1"},
    {"chave diferente do numero", "", "00000007", "DP", "1234567", "D2", ""},
    {"sem chave, numero sem digito", "", "", "", "12345678", "", "D1"},
    {"sem chave, numero com traco", "", "", "", "76543210", "", ""},
    {"com chave, numero com traco", "", "00000007", "DP", "76543210", "D2", "D2"},
    {"ZRM ignora a chave", "ZRM COMERCIO", "00000007", "DP", "1234567", "D2", "D1"},
    {"nao encontrado", "", "00000007", "DP", "", "D9", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TBuscaTituloRetorno b(conexao(), "01", c.razao);
    TTituloRetorno t;
    EXPECT_EQ(b.FBuscaTitulo(t, c.cliente, c.tipo, c.nossoNumero, c.documento), !c.achado.isEmpty());
    EXPECT_EQ(t.CodDoctoDoc, c.achado);
    if (!c.achado.isEmpty()) {
      EXPECT_EQ(t.ClienteDoc, "00000007");
      EXPECT_EQ(t.DtVencimento, "01/03/2024");
    }
  }
  // Nothing given: no statement.
  TBuscaTituloRetorno b(conexao(), "01", "");
  TTituloRetorno t;
  EXPECT_FALSE(b.FBuscaTitulo(t, "", "", "", ""));
  EXPECT_EQ(b.Consultas(), 0);
  // A document code used twice, told apart by the due date of the line.
  const QString linhaT = oaRegistro(240, {{14, "T"}, {39, "0000000000000000000"}, {59, "D3"}, {74, "01042024"}});
  EXPECT_TRUE(b.FBuscaTituloCaixa(t, linhaT, "9999999"));
  EXPECT_EQ(t.ClienteDoc, "00000008");
  EXPECT_EQ(b.FZeroSeVazio("   "), "0");
  EXPECT_EQ(b.FZeroSeVazio("12"), "12");
  TConsulta q(conexao());
  q.setSQL("SELECT CODDOCTO FROM DOCUREC");
  q.Open();
  EXPECT_EQ(TBuscaTituloRetorno::FContaRegistros(q), 4);
}

TEST_F(RetornosAntigos, PelaJanelaUmaContaRecusadaLimpaOBanco)
{
  documento("U2");
  TFProcRet* j = abre<TFProcRet>([] { return new TFProcRet; });
  novasMensagens();
  const QString arq = grava("UNI.RET", oaArquivo({oaCabUnibanco(), oaDetalhe400({"06", "090324", "", "010324", 100, 0,
                                                                                  0, 0, 100, 0,
                                                                                  {{18, "0999"}, {22, "888888"}}})}));
  j->CodBanco->setText("0409");
  j->Arquivo->setText(arq);
  j->BtConv->click();
  EXPECT_EQ(novasMensagens().value(0).left(8), "A conta ");
  EXPECT_EQ(j->CodBanco->text(), "");

  TDet pago{"06"};
  pago.pago = 100;
  const QString bom = grava("UNI2.RET", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "U2", "", pago)}));
  j->CodBanco->setText("0409");
  j->Arquivo->setText(bom);
  j->BtConv->click();
  EXPECT_TRUE(novasMensagens().contains("Processamento do arquivo retorno finalizado."));
  EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = 'U2'"), QStringList{"2"});
  j->close();
}
