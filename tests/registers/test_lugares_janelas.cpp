// The states register window driven offscreen: the rate bounds, the flags
// stored as 1/0, the postal codes that keep a state, and its printed list;
// and the places, operators, manufacturers and cost-centre registers at each
// access level.
#include "UApoioCadastrosSimples.h"
#include "UPassosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/fabricantes/UFCdFabri.h"
#include "registers/operadoras/UFCdOpCel.h"
#include "core/controles/UNumEdit.h"
#include "registers/lugares/UCadEst.h"
#include "registers/lugares/UEstadoBO.h"
#include <QCheckBox>

namespace {

// The lookups search the window held in janela by object name at each call, so a test can use them
// only after abre has opened the window.
class LgJanelaEstados : public TesteJanelaCadastro {
protected:
  TNumEdit* aliquota() { return filho<TNumEdit>(janela, "AliqIcm"); }
  QCheckBox* caixa(const char* nome) { return filho<QCheckBox>(janela, nome); }
};

TEST_F(LgJanelaEstados, InclusaoComAliquotaNosLimitesEIndicadores)
{
  // SP is stored first so that typing "sp" in the cases below meets an existing row, which also
  // shows that the duplicate check does not depend on the case typed.
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  abre<TCadEst>([] { return new TCadEst(); });
  struct Caso {
    const char* estado;
    const char* aliquota;
    QString mensagem;
  };
  // Each case breaks a single rule and keeps the other field valid, so the message can be tied to
  // one check. The rates 0 and 101 lie just outside the accepted range.
  for (const auto& c : {Caso{"", "18", msgestado::kEstadoBranco}, Caso{"sp", "18", msgestado::kJaCadastrado},
                        Caso{"MG", "0", msgestado::kAliquota}, Caso{"MG", "101", msgestado::kAliquota}}) {
    // A refused Ok leaves the inclusion open, so each case ends with Cancelar and the next one
    // starts again from the idle window.
    bt("BtInc")->click();
    ed("Estado")->setText(c.estado);
    aliquota()->setText(c.aliquota);
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.estado << " " << c.aliquota;
    bt("BtCancelar")->click();
  }
  // Only the seeded SP remains: none of the four refused attempts stored a row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 1);

  bt("BtInc")->click();
  ed("Estado")->setText("mg");
  // 100 is the highest accepted rate, the counterpart of the 101 refused above.
  aliquota()->setText("100");
  // Two of the three boxes are ticked and chkDescAbateICMSST is left alone, so the 1, 0, 1 read
  // back shows that each box reaches its own column.
  caixa("chkConvenio5291")->setChecked(true);
  caixa("chkDescAbateICMS")->setChecked(true);
  bt("BtOk")->click();
  // Joining with || gives null as soon as one column is null, so this also proves that the
  // unticked box is stored as 0. The filter on 'MG' shows that "mg" was saved in upper case.
  EXPECT_EQ(valor("SELECT CAST(ALIQICM AS INTEGER) || '|' || USACONVENIOICMS5291 || '|' || "
                  "CAST(DESCBASEICMSST AS INTEGER) || '|' || CAST(DESCABATEICMS AS INTEGER) FROM ESTADOS "
                  "WHERE ESTADO = 'MG'").toString(),
            "100|1|0|1");
}

TEST_F(LgJanelaEstados, EstadoDoCepNaoExcluidoEListaImpressa)
{
  // SP goes in before AC on purpose: the printed list must come out by state, not in the order of
  // insertion.
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('AC', 17)");
  executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('01000000', 'SAO PAULO', 'SP')");
  abre<TCadEst>([] { return new TCadEst(); });
  bt("BtExc")->click();
  ed("Estado")->setText("SP");
  enter(ed("Estado"));
  // The refusal comes from Enter on the key field, without any click on Ok.
  EXPECT_TRUE(textos().contains(msgestado::kUsadoNoCep)) << textos().join('|').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 2);
  bt("BtCancelar")->click();

  // The output file is arranged before the click on BtLista, because the click is what prints.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadEst"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  QStringList linhas = impresso.split(QStringLiteral("\r\n"));
  // takeFirst needs a list with at least one line, so a failure here has to end the test.
  ASSERT_FALSE(linhas.isEmpty());
  // The title line is only searched for its text and then dropped; whatever else is printed on it
  // is not compared.
  EXPECT_TRUE(linhas.takeFirst().contains("Relatorio Estados")) << impresso.toStdString();
  QStringList corpo;
  for (QString l : linhas) {
    // A form feed ends the first page, and nothing after it is compared.
    if (l.startsWith(QLatin1Char('\f'))) break;
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    // Trailing spaces are cut so that column padding does not matter, while blank lines stay and
    // count in the comparison.
    corpo << l;
  }
  EXPECT_EQ(corpo.join('\n'), QStringLiteral("FILIAL UM\n"
                                             "Contas a Pagar\n"
                                             "\n"
                                             "Estado                                            Aliquota de ICMS\n"
                                             "-----------------------------------------------------------------------------\n"
                                             "  AC                                              17\n"
                                             "  SP                                              18"))
    << impresso.toStdString();
}

class LgEstadosEstados : public TesteEstadosCadastro {};

// The window opened by its menu item's rights key and driven by the user in
// each mode: buttons, open fields, status word and focus after each step.
TEST_F(LgEstadosEstados, EstadosPorModoPeloUsuario)
{
  // MG has to sort before SP and be the state with a postal code: Enter on the first grid row then
  // shows MG, and its deletion is the one refused.
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('MG', 18)");
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('30000001', 'BELO HORIZONTE', 'MG')");
  // The registration must run before criar, which finds the window by the key "CadEst".
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadEst"), nullptr); });
  ASSERT_NE(qobject_cast<TCadEst*>(j), nullptr);
  const QStringList campos = {"Estado", "AliqIcm", "chkConvenio5291", "chkDescAbateICMSST", "chkDescAbateICMS"};
  // Everything but the key: once a state is on display for alteration, Estado is closed and only
  // these fields are open.
  const QStringList linha = campos.mid(1);
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& consultando = kConsultandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  // Each step gives a label, an action and the expected status, enabled buttons, open fields and
  // focus. Steps run on the same window and start from where the previous one ended, so moving or
  // removing one changes what the later ones should see.
  percorre(kBotoesCadastro, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // No code is proposed: the user types the state.
             {"Inclusão", clica("BtInc"), {"Inclusão", operando, campos, "Estado"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"Estado"}, "Estado"}},
             // Typed in upper case.
             {"sp com Enter", digitaEEnter("Estado", "sp"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Anterior", clica("BtAnterior"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração do estado em tela", clica("BtAlt"), {"Alteração", operando, linha, "AliqIcm"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem estado em tela", clica("BtAlt"), {"Alteração", operando, {"Estado"}, "Estado"}},
             {"SP com Enter abre o estado", digitaEEnter("Estado", "SP"), {"Alteração", operando, linha, "AliqIcm"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"Estado"}, "Estado"}},
             // Refused after it is shown, before any confirmation: ready for another state.
             {"MG do CEP com Enter", digitaEEnter("Estado", "MG"), {"Exclusão", operando, {"Estado"}, "Estado"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             // Ok is hidden with the other buttons while the grid is open.
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridEstados"}},
             {"Enter na grade mostra o primeiro estado", pressiona(Qt::Key_Return),
              {"Consulta", navegando, {}, "BtProximo"}},
             // A state that postal codes use is refused at once: no deletion mode.
             {"Exclusão do estado do CEP", clica("BtExc"), {"Consulta", navegando, {}, ""}},
             {"Esc no estado em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridEstados"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // One refusal comes from typing MG in deletion mode, the other from BtExc with MG on display.
  // The exact list also proves that no other step gave a message.
  EXPECT_EQ(novasMensagens(), QStringList({msgestado::kUsadoNoCep, msgestado::kUsadoNoCep}));
  EXPECT_EQ(ed("Estado")->text(), "");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 2);
}

// Each register opened as its users open it, at each access level: the
// operation buttons when idle, where the focus rests, and Alteração and
// Exclusão with a row on display after a consultation.
class LgNiveisCadastros : public TesteEstadosCadastro {};

TEST_F(LgNiveisCadastros, BotoesPorNivelEmCadaCadastro)
{
  // Every register gets one row, since the consultation below needs something to show. Codes are
  // stored with their leading zeros.
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00001', 'CAMPINAS', 'SP', '3509502')");
  executar("INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES ('0105', 'BRASIL')");
  executar("INSERT INTO OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) VALUES ('001', 'VIVO', '@vivo')");
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00001', 'SAMSUNG')");
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'COMERCIAL')");
  PRegistraJanelasCadastros();
  // The inner function keeps only the pointer, which is enough because the keys are string
  // literals. The window is created when the function is called, not when the table is built.
  const auto pelaChave = [](const char* chave) {
    return [chave] { return TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr); };
  };
  struct Janela {
    const char* nome;
    std::function<QWidget*()> abridor;
    const char* campoChave;
    // Typed as a user would, without leading zeros: "105" must find country 0105 and "1" must find
    // city 00001.
    const char* codigo;
  } janelas[] = {
    {"cidades", pelaChave("CadCid"), "CodCidade", "1"},
    {"estados", pelaChave("CadEst"), "Estado", "SP"},
    {"países", pelaChave("FCadPaises"), "CodPais", "105"},
    {"operadoras", [] { return static_cast<QWidget*>(FJanelaUnica<TFCdOpCel>()); }, "CodOpCel", "1"},
    {"fabricantes", [] { return static_cast<QWidget*>(FJanelaUnica<TFCdFabri>()); }, "CodFabric", "1"},
    {"centros de custo", pelaChave("FCentroCusto"), "CentroCusto", "1"},
  };
  // The idle comparison covers these buttons alone.
  const QStringList operacoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"};
  struct Nivel {
    const char* nivel;
    QStringList ocioso;
    // The focus rests on BtInc where the level offers it; level 1 cannot include, so it falls to
    // BtCons.
    const char* foco;
    QStringList comLinha;  // Alteração and Exclusão with a row on display
  } niveis[] = {
    {"3", operacoes, "BtInc", {"BtAlt", "BtExc"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq"}, "BtInc", {"BtAlt"}},
    {"1", {"BtCons", "BtPesq"}, "BtCons", {}},
  };
  for (const Janela& j : janelas) {
    for (const Nivel& n : niveis) {
      SCOPED_TRACE(std::string(j.nome) + " nível " + n.nivel);
      // The level is set before the window is opened, so that the window starts under it.
      nivel = QString::fromLatin1(n.nivel);
      QWidget* w = abre<QWidget>(j.abridor);
      ASSERT_NE(w, nullptr);
      PConfereEstadoCadastro(w, "", operacoes, {}, {"", n.ocioso, {}, n.foco});
      // clica and digitaEEnter return actions to be run later, as percorre does; the extra
      // parentheses run them at once.
      clica("BtCons")();
      digitaEEnter(j.campoChave, j.codigo)();
      PConfereEstadoCadastro(w, qobject_cast<TFrmCadastro*>(w)->statusTexto(), {"BtAlt", "BtExc"}, {},
                             {"Consulta", n.comLinha, {}, "BtProximo"});
      // The window is destroyed after each level so that the next one opens a new window instead
      // of meeting this one's state.
      delete w;
      processa();
    }
  }
  // Across the 18 combinations of six windows and three levels, no consultation was refused or
  // failed to find its row.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace
