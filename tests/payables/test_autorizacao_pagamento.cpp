// Payment authorisations: the counter, the issue in one transaction (every
// statement failed in turn leaves only the failure audit row), two
// attachments issuing at once, the candidate search with bound values and
// the printed form laid two to a page.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/settlement/UAutorizacaoPagamento.h"
#include "payables/settlement/URelApInd.h"
#include "payables/settlement/UFMovApPer.h"
#include "payables/settlement/UFListaAp.h"
#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using TRotinaAp = TAutorizacaoPagamento::TRotina;

int apzPaginasPdf(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString texto = QString::fromLatin1(f.readAll());
  return int(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

} // namespace

class ApAutorizacao : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV) VALUES ('N', 'N', 'S', 'N')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('1', 'MATERIAIS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF, TIPOFORNECE) VALUES ('000007', "
           "'ACME COMERCIO DE MATERIAIS LTDA', '11222333000181', '1')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('0000019', 'FORNECEDORES')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('ADM', 'ADMINISTRACAO')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnAp"));
    for (const char* d : {"NF100", "NF200", "NF300"}) documento(QString::fromLatin1(d));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  void documento(const QString& cod, const QDate& vencimento = QDate(2024, 3, 20))
  {
    TDocumentoEntradaPagar d = pgDocumentoManual(cod);
    d.DtVencimento = vencimento;
    TGravaDocumentoPagarBO(m_cn.get()).FIncluir(d);
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  TListaAp candidatos(TConexaoBanco* c = nullptr)
  {
    TFiltroAp f;
    f.CodEmpresa = "01";
    return TAutorizacaoPagamento::FPesquisa(c ? c : cn(), f);
  }
  static void marcaTodos(TListaAp& l)
  {
    for (auto& i : l) i.Marcador = "S";
  }
  QStringList numeros() { return linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"); }
  QStringList auditoria()
  {
    return linhas("SELECT CHAVE, ACAO, OBSERVACAO FROM MOVLOG WHERE NOMETAB = 'DOCUPAG' AND OBSERVACAO LIKE '%rotina Emiss%' "
                  "ORDER BY CHAVE");
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ counter

struct TApzCasoContador {
  const char* nome;
  const char* contador;  // nullptr: null
  const char* primeiro;  // the first number given; nullptr: the run fails
};

class ApContador : public ApAutorizacao, public ::testing::WithParamInterface<TApzCasoContador> {};

TEST_P(ApContador, ProximosNumerosEChaveDeAuditoria)
{
  const auto& c = GetParam();
  if (c.contador) executar(QStringLiteral("UPDATE PARAPAG SET NUMEROAP = '%1'").arg(QString::fromLatin1(c.contador)));
  TListaAp lista = candidatos();
  ASSERT_EQ(lista.size(), 3);
  marcaTodos(lista);
  lista[1].Marcador = "N";
  if (!c.primeiro) {
    try {
      TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual);
      FAIL() << "the run should fail";
    } catch (const EEmissaoAp& e) {
      EXPECT_TRUE(e.mensagem().startsWith("Houve um erro ao gravar o numero das AP's.\r\n")) << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().endsWith("\r\nEConvertError"));
    }
    EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
    EXPECT_EQ(auditoria(),
              QStringList{"01|Erro na Gravação|Erro ao gravar número de AP's na rotina Emissão de AP Individual"});
    EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString(), QString::fromLatin1(c.contador));
    EXPECT_TRUE(lista[0].NumeroAp.isEmpty());
    return;
  }
  QString chave;
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual, &chave));
  const QString p1 = QString::fromLatin1(c.primeiro);
  const QString p2 = TAutorizacaoPagamento::FProximoNumero(p1);
  const QString livre = TAutorizacaoPagamento::FProximoNumero(p2);
  EXPECT_EQ(numeros(), (QStringList{"NF100|" + p1 + "|S", "NF200|-|-", "NF300|" + p2 + "|S"}));
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), p2);
  EXPECT_EQ(chave, "01" + livre);
  EXPECT_EQ(auditoria(), QStringList{"01" + livre + "|Alteração|Emitiu AP's na rotina Emissão de AP Individual"});
  EXPECT_EQ(lista[0].NumeroAp, p1);
  EXPECT_EQ(lista[2].NumeroAp, p2);
  EXPECT_TRUE(lista[1].NumeroAp.isEmpty());
  // Issued payables are no longer offered.
  EXPECT_EQ(candidatos().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ApContador,
  ::testing::Values(TApzCasoContador{"Nulo", nullptr, "AP0000000001"},
                    TApzCasoContador{"EmBranco", "", "AP0000000001"},
                    TApzCasoContador{"Nove", "AP0000000009", "AP0000000010"},
                    TApzCasoContador{"PrefixoDeBordero", "BO0000000007", "AP0000000008"},
                    TApzCasoContador{"AlemDe32Bits", "AP2147483647", "AP2147483648"},
                    TApzCasoContador{"NaoNumerico", "AP00000X0001", nullptr},
                    TApzCasoContador{"Esgotado", "AP9999999999", nullptr}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST(ApProximoNumero, SequenciaEFalhas)
{
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("  "), "AP0000000001");
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("AP0000000099"), "AP0000000100");
  EXPECT_EQ(TAutorizacaoPagamento::FProximoNumero("AP9999999998"), "AP9999999999");
  EXPECT_THROW(TAutorizacaoPagamento::FProximoNumero("AP9999999999"), EConversao);
  EXPECT_THROW(TAutorizacaoPagamento::FProximoNumero("AP-000000001"), EConversao);
}

TEST_F(ApAutorizacao, SemParametrosNadaEGravado)
{
  executar("DELETE FROM PARAPAG");
  TListaAp lista = candidatos();
  marcaTodos(lista);
  EXPECT_FALSE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Periodo));
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  EXPECT_TRUE(auditoria().isEmpty());
  EXPECT_FALSE(cn()->emTransacao());
}

TEST_F(ApAutorizacao, DocumentoExcluidoNadaEGravado)
{
  TListaAp lista = candidatos();
  marcaTodos(lista);
  executar("UPDATE DOCUPAG SET CODDOCTO = 'NF999' WHERE CODDOCTO = 'NF300'");
  executar("UPDATE MOVIPAG SET CODDOCTO = 'NF999' WHERE CODDOCTO = 'NF300'");
  EXPECT_FALSE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, false, TRotinaAp::Automatica));
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF999|-|-"}));
  EXPECT_TRUE(valor("SELECT NUMEROAP FROM PARAPAG").isNull());
  EXPECT_TRUE(auditoria().isEmpty());
}

// Each statement of the issue failed in turn: the payables and the counter
// stay as before; a failed run leaves only its failure audit row.
TEST_F(ApAutorizacao, FalhaEmCadaComandoDeixaSoAAuditoriaDaFalha)
{
  executar("UPDATE PARAPAG SET NUMEROAP = 'AP0000000041'");
  TListaAp base = candidatos();
  marcaTodos(base);
  int falhas = 0;
  teste::verificaFalhaEmCadaComando(conexao(), {"DOCUPAG", "PARAPAG"}, [&] {
    TListaAp lista = base;
    try {
      TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Periodo);
    } catch (const EEmissaoAp& e) {
      ++falhas;
      EXPECT_TRUE(e.mensagem().startsWith("Houve um erro ao gravar o numero das AP's.\r\n"));
      EXPECT_TRUE(lista[0].NumeroAp.isEmpty());
      throw;
    }
  });
  EXPECT_GT(falhas, 3);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000042|S", "NF200|AP0000000043|S", "NF300|AP0000000044|S"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Emitiu AP%'"), 1);
  // No failure left a success row, and none wrote more than its own failure row.
  EXPECT_LE(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Erro ao gravar n%'"), falhas);
}

// ------------------------------------------------------------- concurrency

// Two workstations listed the same payables; the first issues, then the
// second: the second draws the following numbers for what is still free and
// is refused, writing nothing, for a payable the first numbered.
TEST_F(ApAutorizacao, DuasConexoesNumerosDistintosEUmSoVenceNoMesmoDocumento)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnAp2"));
  TListaAp primeira = candidatos(cn());
  TListaAp segunda = candidatos(outra.get());
  primeira[0].Marcador = "S";
  primeira[1].Marcador = "S";
  segunda[2].Marcador = "S";
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), primeira, true, TRotinaAp::Individual));
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), segunda, true, TRotinaAp::Automatica));
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|AP0000000003|S"}));
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000003");

  // The same payable from both: exactly one numbers it.
  documento("NF400");
  TListaAp a = candidatos(cn()), b = candidatos(outra.get());
  ASSERT_EQ(a.size(), 1);
  marcaTodos(a);
  marcaTodos(b);
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), a, true, TRotinaAp::Individual));
  try {
    TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), b, true, TRotinaAp::Individual);
    FAIL() << "the second workstation should be refused";
  } catch (const EEmissaoAp& e) {
    EXPECT_TRUE(e.mensagem().contains("NF400")) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains("AP0000000004"));
  }
  EXPECT_EQ(linhas("SELECT NUMEROAP, EMITIUAP FROM DOCUPAG WHERE CODDOCTO = 'NF400'"),
            QStringList{"AP0000000004|S"});
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000004");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE 'Erro ao gravar n%'"), 1);
  EXPECT_FALSE(outra->emTransacao());
}

// While one workstation holds the counter, the other's issue waits for it
// and then draws the numbers after the first's.
TEST_F(ApAutorizacao, ContadorPresoPorOutraTransacaoSegueDepoisDela)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnAp2"));
  TListaAp primeira = candidatos(cn());
  TListaAp segunda = candidatos(outra.get());
  primeira[0].Marcador = "S";
  segunda[1].Marcador = "S";
  cn()->iniciarTransacao();
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), primeira, true, TRotinaAp::Individual));
  std::atomic<bool> pronto{false};
  bool ok = false;
  QString erro;
  std::thread t([&] {
    try {
      ok = TAutorizacaoPagamento::FGravaNumeroAP(outra.get(), segunda, true, TRotinaAp::Individual);
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    pronto = true;
  });
  for (int i = 0; i < 50 && !pronto; ++i) QThread::msleep(20);
  EXPECT_FALSE(pronto.load());  // waiting on the counter row
  cn()->confirmar();
  t.join();
  EXPECT_TRUE(ok) << erro.toStdString();
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|-|-"}));
}

// -------------------------------------------------------------- the search

TEST_F(ApAutorizacao, PesquisaVinculaValoresEPadroes)
{
  executar("UPDATE DOCUPAG SET CODDOCTO = 'NF''10' WHERE CODDOCTO = 'NF300'");
  executar("UPDATE MOVIPAG SET CODDOCTO = 'NF''10' WHERE CODDOCTO = 'NF300'");
  TFiltroAp f;
  f.CodEmpresa = "01";
  f.CodDocto = "nf%";
  EXPECT_EQ(TAutorizacaoPagamento::FPesquisa(cn(), f).size(), 3);
  f.CodDocto = "NF'10";
  const TListaAp l = TAutorizacaoPagamento::FPesquisa(cn(), f);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].NomeFornec, "ACME COMERCIO DE MATERIAIS LTDA");
  EXPECT_EQ(l[0].DescTipoDocto.trimmed(), "DUPLICATA");
  EXPECT_EQ(l[0].DescTipoFornec.trimmed(), "MATERIAIS");
  EXPECT_EQ(l[0].DescricaoContaCxa.trimmed(), "FORNECEDORES");
  EXPECT_EQ(l[0].DescricaoCentroCusto.trimmed(), "ADMINISTRACAO");
  EXPECT_DOUBLE_EQ(l[0].ValorDocto, 100);
  f.CodDocto = "X' OR '1'='1";
  EXPECT_TRUE(TAutorizacaoPagamento::FPesquisa(cn(), f).isEmpty());
  // The reprint finds numbered payables, paid ones with the amount paid.
  TListaAp lista = candidatos();
  marcaTodos(lista);
  ASSERT_TRUE(TAutorizacaoPagamento::FGravaNumeroAP(cn(), lista, true, TRotinaAp::Individual));
  executar("UPDATE DOCUPAG SET VALORPAGO = 40, VALORDESC = 60, SITUACAO = '2' WHERE NUMEROAP = 'AP0000000001'");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, NUMORD, DT_MOVIMENTO, VALORMOV, "
           "JUROSMULTA, VALORDESC, ESTORNADO) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, '4', '000000009999', "
           "'2024-03-10', 40, 0, 60, 'N' FROM DOCUPAG WHERE NUMEROAP = 'AP0000000001'");
  TFiltroAp r;
  r.Reimpressao = true;
  r.CodEmpresa = "01";
  r.NumeroAp = "ap%1";
  const TListaAp re = TAutorizacaoPagamento::FPesquisa(cn(), r);
  ASSERT_EQ(re.size(), 1);
  EXPECT_EQ(re[0].NumeroAp, "AP0000000001");
  EXPECT_DOUBLE_EQ(re[0].ValorDocto, 40);
  r.NumeroAp.clear();
  EXPECT_EQ(TAutorizacaoPagamento::FPesquisa(cn(), r).size(), 3);
}

// ---------------------------------------------------------------- the form

TEST_F(ApAutorizacao, FormularioDuasPorPaginaSoMarcadas)
{
  TListaAp lista = candidatos();
  documento("NF400");
  lista = candidatos();
  ASSERT_EQ(lista.size(), 4);
  lista[0].Marcador = "S";
  lista[1].Marcador = "N";
  lista[2].Marcador = "S";
  lista[3].Marcador = "S";
  lista[0].NumeroAp = "AP0000000001";
  const auto paginas = TRelApInd::FPaginas(lista, "MATRIZ", QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
  ASSERT_EQ(paginas.size(), 2);
  ASSERT_EQ(paginas[0].Formularios.size(), 2);
  ASSERT_EQ(paginas[1].Formularios.size(), 1);
  EXPECT_EQ(paginas[0].Formularios[0].CodDocto, "NF100");
  EXPECT_EQ(paginas[0].Formularios[1].CodDocto, "NF300");
  EXPECT_EQ(paginas[1].Formularios[0].CodDocto, "NF400");
  const QStringList t1 = paginas[0].textos();
  EXPECT_EQ(t1.count("Página:"), 2);
  EXPECT_EQ(t1.count("1"), 2);
  EXPECT_TRUE(paginas[1].textos().contains("2"));
  EXPECT_FALSE(t1.contains("NF200"));
  for (const char* s : {"MATRIZ", "Relatório de Contas a Pagar", "10/03/2024 09:30:00", "AP0000000001",
                        "ACME COMERCIO DE MATERIAIS LTDA", "MATERIAIS", "DP - DUPLICATA", "20/03/2024",
                        "Contas a Pagar", "Tesouraria", "Cheque Assinado Por", "Contabilidade"})
    EXPECT_TRUE(t1.contains(QString::fromUtf8(s))) << s;
  // The second form sits one band below the first, at the same offsets.
  auto posicao = [](const TPaginaAp& p, const QString& texto, int n) {
    int k = 0;
    for (const auto& e : p.Elementos)
      if (e.Texto == texto && k++ == n) return e.Ponto;
    return QPointF(-1, -1);
  };
  EXPECT_NEAR(posicao(paginas[0], "Favorecido:", 0).y(), 2 + 4.2 + 44.5, 1e-9);
  EXPECT_NEAR(posicao(paginas[0], "Favorecido:", 1).y(), 2 + 4.2 + 135.7 + 44.5, 1e-9);
  EXPECT_NEAR(posicao(paginas[1], "Favorecido:", 0).y(), 2 + 4.2 + 44.5, 1e-9);

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("ap.pdf");
  ASSERT_TRUE(TRelApInd::FGravaPdf(lista, "MATRIZ", pdf));
  EXPECT_EQ(apzPaginasPdf(pdf), 2);
  for (auto& i : lista) i.Marcador = "N";
  EXPECT_FALSE(TRelApInd::FGravaPdf(lista, "MATRIZ", pasta.filePath("vazio.pdf")));
  EXPECT_FALSE(QFile::exists(pasta.filePath("vazio.pdf")));
}

// ------------------------------------------------------- the period window

class ApJanelaPeriodo : public ApAutorizacao {
protected:
  TFMovApPer* abreJanela() { return abre<TFMovApPer>([] { return new TFMovApPer; }); }
};

struct TApzCasoPeriodo {
  const char* nome;
  const char* inicio;
  const char* fim;
  const char* mensagem;
};

class ApPeriodoRecusado : public ApJanelaPeriodo, public ::testing::WithParamInterface<TApzCasoPeriodo> {};

TEST_P(ApPeriodoRecusado, MensagemENadaGravado)
{
  auto* j = abreJanela();
  j->DataInic()->setText(QString::fromLatin1(GetParam().inicio));
  j->DataFim()->setText(QString::fromLatin1(GetParam().fim));
  j->btnEmitirAPs()->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(GetParam().mensagem)});
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ApPeriodoRecusado,
  ::testing::Values(TApzCasoPeriodo{"InicioInvalido", "32/13/2024", "", "Data Inválida !"},
                    TApzCasoPeriodo{"FimInvalido", "", "31/02/2024", "Data Inválida !"},
                    TApzCasoPeriodo{"InicioDepoisDoFim", "21/03/2024", "20/03/2024",
                                    "Data Final deverá ser maior que a Data Inicial !"},
                    TApzCasoPeriodo{"NadaNoPeriodo", "01/04/2024", "30/04/2024", "Nenhum documento encontrado."}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ApJanelaPeriodo, ConfirmaEmiteTodosEImprime)
{
  documento("NF400", QDate(2024, 4, 5));
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
  const QString opcaoAntes = OpcaoImpressao;
  QStringList mostradas;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    OpcaoImpressao = "C";
    return int(QDialog::Rejected);
  });
  auto* j = abreJanela();
  j->DataFim()->setText("31/03/2024");
  mensagens->responder(false);
  j->btnEmitirAPs()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Foram encontrados 3 documentos.\rConfirma a emissão das AP's?"});
  EXPECT_EQ(j->DataInic()->text(), "01/01/1901");
  EXPECT_TRUE(mostradas.isEmpty());
  mensagens->responder(true);
  j->btnEmitirAPs()->click();
  novasMensagens();
  EXPECT_EQ(mostradas, QStringList{"TTelaImp"});
  EXPECT_EQ(numeros(), (QStringList{"NF100|AP0000000001|S", "NF200|AP0000000002|S", "NF300|AP0000000003|S",
                                    "NF400|-|-"}));
  EXPECT_TRUE(j->lista().isEmpty());
  EXPECT_TRUE(j->DataFim()->text().remove('/').trimmed().isEmpty());
  TExecutorModal::setExecutor({});
  OpcaoImpressao = opcaoAntes;
}

TEST_F(ApJanelaPeriodo, FalhaDaEmissaoMostraACausaENaoImprime)
{
  executar("UPDATE PARAPAG SET NUMEROAP = 'APXXXXXXXXXX'");
  QStringList mostradas;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  auto* j = abreJanela();
  mensagens->responder(true);
  j->btnEmitirAPs()->click();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 2);
  EXPECT_TRUE(m[1].startsWith("Houve um erro ao imprimir as AP's.\r\nHouve um erro ao gravar o numero das AP's.\r\n"))
    << m[1].toStdString();
  EXPECT_TRUE(mostradas.isEmpty());
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  EXPECT_EQ(auditoria(), QStringList{"01|Erro na Gravação|Erro ao gravar número de AP's na rotina Emissão de AP's por Período"});
  TExecutorModal::setExecutor({});
}

// ------------------------------------------- the automatic and reprint windows

class ApJanelaLista : public ApAutorizacao {
protected:
  TFAutorizaPag* abreAutomatica() { return abre<TFAutorizaPag>([] { return new TFAutorizaPag; }); }
};

TEST_F(ApJanelaLista, PesquisaMarcaEmiteEReimprime)
{
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
  QStringList mostradas;
  const QString opcaoAntes = OpcaoImpressao;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    OpcaoImpressao = "C";
    return int(QDialog::Rejected);
  });
  auto* j = abreAutomatica();
  j->campo("edtCodDocto")->setText("NF300");
  j->btnPesquisar()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Movimentos incompatíveis."});
  j->campo("edtCodDocto")->setText("NF%");
  j->btnPesquisar()->click();
  ASSERT_EQ(j->lista().size(), 2);  // the other order's payable skipped
  EXPECT_EQ(j->campo("edtDataIni")->text(), "01/01/1901");
  j->btnAcao()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhum documento foi selecionado para impressão."});
  j->PMarca(1, true);
  EXPECT_FALSE(j->chkMarcarTodos()->isChecked());
  j->PExclui(0);
  EXPECT_TRUE(j->chkMarcarTodos()->isChecked());
  j->btnAcao()->click();
  EXPECT_EQ(mostradas, QStringList{"TTelaImp"});
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|AP0000000001|S", "NF300|-|-"}));
  EXPECT_EQ(auditoria(),
            QStringList{"01AP0000000002|Alteração|Emitiu AP's na rotina Emissão de AP's Automática"});

  // The reprint finds it, prints the marked rows and writes nothing.
  TfrmReimprimeAP r;
  r.campo("edtCodAP")->setText("ap%");
  r.btnPesquisar()->click();
  ASSERT_EQ(r.lista().size(), 1);
  r.btnAcao()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhuma autorização foi selecionada para reimpressão."});
  r.chkMarcarTodos()->setChecked(true);
  r.btnAcao()->click();
  EXPECT_EQ(mostradas, (QStringList{"TTelaImp", "TTelaImp"}));
  EXPECT_EQ(valor("SELECT NUMEROAP FROM PARAPAG").toString().trimmed(), "AP0000000001");
  r.campo("edtCodAP")->setText("AP9%");
  r.btnPesquisar()->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhuma autorização encontrada."});
  TExecutorModal::setExecutor({});
  OpcaoImpressao = opcaoAntes;
}

TEST_F(ApJanelaLista, ChavesDoMenuAbremAsJanelas)
{
  PRegistraJanelasPayables();
  for (const auto& [chave, titulo] : {std::pair<const char*, const char*>{"FMovApPer", "Emissão de AP's por Período"},
                                      {"FAutorizaPag", "Emissão de AP´s Automática"}}) {
    QWidget* j = TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr);
    ASSERT_NE(nullptr, j) << chave;
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(titulo));
    delete j;
  }
}
