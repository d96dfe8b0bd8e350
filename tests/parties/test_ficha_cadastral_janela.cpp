// The "Ficha Cadastral" window driven as the user does, offscreen on a real
// database: a whole file saved and read back, OK's checks, the joint
// debtor's CPF on an alteration, the operations' messages, the letter codes
// and the entry points the customer register uses.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "parties/fichacadastral/UFFichaCadastral.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UTelaImp.h"
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture that reaches the window's controls by object name. A test calls abreFicha first, since
// the other helpers use the window it leaves in janela, then starts an operation, fills the fields
// and calls ok. Results are read from three places: the controls, the messages collected since the
// last novasMensagens, and the tables.
class FichaCadastralJanela : public TesteCadastro {
public:
  // A field's text, set as the user leaves it (the check tables reach it).
  void texto(const char* nome, const QString& t) { ed(nome)->setText(t); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // These globals outlive a test, so they are set again for each one. The credit row of
    // CpfBloqueadoComMovimentos uses the same company, 01.
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    // "update or insert ... matching" works whether or not the state is already there, where a
    // plain insert could hit a duplicate.
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03510', 'AMERICANA', 'SP')");
    // With these two values an invalid or repeated CPF is reported but the file is still saved, as
    // the cases of ChecagensDoOk show. Tests that need the refusal call parametros again.
    parametros("N", "1");
    // The form's printout is configured, as in an installed system: its
    // print dialog opens without the "not configured" notice.
    executar("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE) "
             "values ('PAG', 'FFichaCa', '*DEFAULT*', 66, 0, 0)");
    // "Você Deseja?" after a save is answered "Cancelar".
    TExecutorModal::setExecutor([](QDialog* d) {
      // Modal dialogs are answered here in code, so none of them waits for a user. The print
      // window is shown and its own cancel button clicked; any other dialog is closed as rejected.
      if (auto* tela = qobject_cast<TTelaImp*>(d)) {
        tela->show();
        teste::clica(tela, "BtCancelar");
      } else {
        d->done(QDialog::Rejected);
      }
      // Whoever opened the dialog gets this value as its answer, so the branches above must have
      // closed the dialog by now.
      return d->result();
    });
  }
  void parametros(const QString& bloqCgcInvCli, const QString& bloqueiaCpfCgc)
  {
    // Neither update has a where clause, so every row of the parameter tables changes. They insert
    // nothing, so the rows must already exist. The second value goes in without quotes, as a
    // number.
    executar(QString("update PARACAD set CODCLIENTEEMP = '', BLOQCGCINVCLI = '%1'").arg(bloqCgcInvCli));
    executar(QString("update PARAFAT set BLOQUEIACPFCGC = %1").arg(bloqueiaCpfCgc));
  }
  TFFichaCadastral* abreFicha()
  {
    // Tests that loop over cases call this once per case. The old window is deleted and pending
    // events are run before the next one opens, so no typed text or running operation carries
    // over.
    if (janela) {
      delete janela.data();
      processa();
    }
    return abre<TFFichaCadastral>([] { return FJanelaUnica<TFFichaCadastral>(); });
  }
  TFFichaCadastral* j() const { return static_cast<TFFichaCadastral*>(janela.data()); }
  QComboBox* cx(const char* nome) const { return janela->findChild<QComboBox*>(nome); }
  QRadioButton* radio(const QString& grupo, int i) const
  {
    // A group's buttons are named after the group and their position from zero: TipoResCli_0,
    // TipoResCli_1. The result is null if there is no such button.
    return janela->findChild<QRadioButton*>(grupo + "_" + QString::number(i));
  }
  void marca(const QString& grupo, int i) { radio(grupo, i)->setChecked(true); }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // Takes the first row only, its columns joined by "|". The marker for no row keeps a missing
  // record apart from an empty column.
  QString linha(const QString& sql) { return linhas(sql).value(0, "<nenhuma>"); }
  // Types the code in the code entry and presses Enter.
  void codigo(const QString& c)
  {
    // The entry must have the focus before Enter is sent. Short codes are accepted: "9" finds
    // customer 00000009.
    ed("PesqCliente")->setFocus();
    ed("PesqCliente")->setText(c);
    tecla(Qt::Key_Return);
    processa();
  }
  void ok()
  {
    // click() alone does not move the focus as a mouse click would. Setting it first makes the
    // field edited last lose it, so that field's exit handling runs before OK does.
    bt("btOk")->setFocus();
    bt("btOk")->click();
    processa();
  }
  // The smallest file OK accepts.
  void fichaMinima(const QString& nome = "ANA", const QString& cpf = "11144477735")
  {
    // 11144477735 has correct check digits; ending it in 6 instead, as ChecagensDoOk does, makes
    // it invalid.
    texto("NOMECLI", nome);
    texto("CGCCPFCLI", cpf);
  }
};

// Every control filled: each coded field is stored in its form and shown
// back; the new customer is created for the CPF; "Você Deseja?" answered
// with the preview shows the printed file.
TEST_F(FichaCadastralJanela, FichaCompletaGravadaELidaDeVolta)
{
  // Replaces the fixture's executor to note the name of each dialog and to choose the preview
  // instead of cancelling. The preview is itself a dialog: it reaches this same function, is noted
  // and is then rejected.
  QStringList dialogos;
  TExecutorModal::setExecutor([&dialogos](QDialog* d) {
    dialogos << d->objectName();
    if (auto* tela = qobject_cast<TTelaImp*>(d)) {
      tela->show();
      teste::clica(tela, "BtVisualizar");
    } else {
      d->done(QDialog::Rejected);
    }
    return d->result();
  });
  abreFicha();
  bt("BtInc")->click();
  processa();
  EXPECT_EQ(j()->statusTexto(0), QString::fromUtf8("Inclusão"));
  // The states typed and left with Enter load their cities.
  for (const char* uf : {"UFRESCLI", "UFEMP", "UFRESDEV"}) {
    texto(uf, "SP");
    ed(uf)->setFocus();
    tecla(Qt::Key_Return);
  }
  ed("NOMECLI")->setFocus();
  processa();
  // The apostrophe must survive being written to both tables, and the CPF typed with punctuation
  // must be stored as its eleven digits.
  fichaMinima("ANA D'AVILA", "111.444.777-35");
  texto("Dt_Nascimento", "17/05/1980");
  texto("RGCLI", "MG123");
  // texto only sets the text, so the letter does not pick its item here; the combo is set
  // separately to the matching one. The document is stored as the item's position plus one (item 1
  // becomes "2"), the marital status as its letter.
  texto("EdTipoDoc", "I");
  cx("DOCUMENTOCLI")->setCurrentIndex(1);
  texto("ORGAOEMISSORCLI", "SSP");
  texto("UFCLI", "MG");
  texto("DtExpDocCli", "02/03/2001");
  texto("EdCivil", "C");
  cx("EstadoCivilCli")->setCurrentIndex(1);
  texto("NOMEMAECLI", "MARIA");
  texto("NOMEPAICLI", "JOSE");
  texto("NATURALIDADE", "CAMPINAS");
  texto("ENDERECORESCLI", "RUA UM");
  texto("edtNumeroResCli", "12a");
  texto("BAIRRORESCLI", "CENTRO");
  texto("CEPRESCLI", "13045210");
  texto("ANORESCLI", "3");
  texto("MESRESCLI", "4");
  // Groups do not share one storage form. Button 1 here is stored as "A", while button 2 of
  // TIPOTELCLI is stored as "3" and button 2 of TIPOTELRESDEV as "R".
  marca("TipoResCli", 1);
  texto("TELEFONECLI", "(19)3333-4444");
  marca("TIPOTELCLI", 2);
  texto("CELULARCLI", "(19)98888-7777");
  texto("EMAILCLI", "ana@x.com.br");
  texto("NOMEEMP", "FABRICA");
  marca("TIPOSERVICOCLI", 1);
  texto("CNPJEMP", "11222333000181");
  texto("ENDERECOEMP", "AV DOIS");
  texto("BAIRROEMP", "VILA");
  texto("TELEFONEEMP", "1932321010");
  texto("RAMALEMP", "21");
  texto("CEPEMP", "13000000");
  // Month and year lose the slash when stored: 03/2015 becomes 032015 and is shown as 03/2015
  // again after reading.
  texto("DataAdmissao", "03/2015");
  texto("CARGOFUNCAOCLI", "TORNEIRA");
  // Amounts are typed in Brazilian form: 1.234,56 must be stored as 1234.56, and the 100,5 of the
  // next field as 100.50.
  texto("RENDACLI", "1.234,56");
  texto("OUTRASRENDASCLI", "100,5");
  texto("NOMEREF1", "REF UM");
  texto("TELEFONEREF1", "1930001111");
  texto("NOMEREF2", "REF DOIS");
  texto("TELEFONEREF2", "1930002222");
  texto("NUMBANCOCLI", "001");
  texto("NOMEBANCOCLI", "BANCO");
  texto("CODAGENCIACLI", "1234-5");
  texto("CONTACLI", "998877");
  texto("TIPOCONTACLI", "C");
  texto("TempoContaCli", "05/2010");
  texto("TELAGENCIACLI", "1930003333");
  texto("RefComercial1", "LOJA A");
  texto("RefComercial2", "LOJA B");
  texto("RefComercial3", "LOJA C");
  texto("NOMECON", "JOAO");
  texto("CPFCON", "52998224725");
  texto("DataNascimentoCon", "01/01/1979");
  texto("RGCON", "RG2");
  texto("ORGAOEMISSORCON", "SSP");
  cx("UFCON")->setCurrentText("SP");
  texto("DtExpRgCon", "05/06/1999");
  texto("NOMEEMPCON", "OFICINA");
  marca("TipoServicoCon", 0);
  texto("CNPJEMPCON", "11222333000181");
  texto("TELEFONECON", "1930004444");
  texto("RAMALCON", "7");
  texto("CARGOFUNCAOCON", "MECANICO");
  texto("RENDACON", "2000");
  texto("NOMEDEV", "PEDRO");
  texto("NOMEMAEDEV", "LUIZA");
  texto("CPFDEV", "39053344705");
  texto("DataNascDev", "09/09/1970");
  texto("DOCUMENTODEV", "445566");
  marca("TIPODOCUMENTODEV", 0);
  texto("ORGAOEMISSORDEV", "SSP");
  cx("UFDEV")->setCurrentText("MG");
  texto("DtExpDocDev", "10/10/1990");
  marca("EstadoCivilDev", 2);
  texto("ENDERECORESDEV", "RUA TRES");
  texto("BAIRRORESDEV", "JARDIM");
  texto("CEPRESDEV", "13050000");
  marca("TIPORESIDENCIARESDEV", 1);
  texto("ANORESDEV", "10");
  texto("MESRESDEV", "2");
  texto("CELULARDEV", "19977776666");
  texto("TELEFONERESDEV", "1935556666");
  marca("TIPOTELRESDEV", 2);
  texto("NOBENEFICIO", "BEN1");
  texto("BANCOBENEFICIO", "BANCO B");
  texto("NOCARTAO", "CARTAO9");
  texto("NUMBANCODEV", "237");
  texto("NOMEBANCODEV", "Banco Dev");
  texto("CODAGENCIADEV", "4321");
  texto("CONTADEV", "5566");
  texto("TIPOCONTADEV", "P");
  // Typed without the slash, unlike the other month fields; it must still be stored as 012012 and
  // shown back as 01/2012.
  texto("TempoContaDev", "012012");
  texto("TELAGENCIADEV", "1930005555");
  janela->findChild<QPlainTextEdit*>("Observacao")->setPlainText("Cliente desde a loja antiga.");
  // The city lists depend on the states entered at the start. In an unloaded list findText gives
  // -1, which would clear the selection, and the CODCIDADERESCLI check below would fail.
  cx("CODCIDADERESCLI")->setCurrentIndex(cx("CODCIDADERESCLI")->findText("CAMPINAS"));
  cx("CodCidadeEmp")->setCurrentIndex(cx("CodCidadeEmp")->findText("AMERICANA"));
  cx("CODCIDADEDEV")->setCurrentIndex(cx("CODCIDADEDEV")->findText("CAMPINAS"));
  // Drops whatever was reported while the fields were filled, so the next check covers OK alone.
  novasMensagens();
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_TRUE(dialogos.contains("PreviewFichaCadastral")) << dialogos.join(',').toStdString();

  // Expected values as linha renders them: dates as dd/MM/yyyy, amounts with two decimals.
  // CODCLIENTE, CODFICHA and CLIBLOQUEADO were not typed by the test, so the save has to supply
  // them: the first customer, its first file, not blocked.
  const std::pair<const char*, QString> armazenados[] = {
    {"CODCLIENTE", "00000001"},      {"CODFICHA", "1"},            {"NOMECLI", "ANA D'AVILA"},
    {"CGCCPFCLI", "11144477735"},    {"DATANASCIMENTOCLI", "17/05/1980"}, {"DOCUMENTOCLI", "2"},
    {"ESTADOCIVILCLI", "C"},         {"DTEXPDOCCLI", "02/03/2001"}, {"NUMERORESCLI", "12a"},
    {"CODCIDADERESCLI", "03509"},    {"ANORESCLI", "3"},           {"MESRESCLI", "4"},
    {"TIPORESIDENCIARESCLI", "A"},   {"TELEFONECLI", "1933334444"}, {"TIPOTELCLI", "3"},
    {"CELULARCLI", "19988887777"},   {"TIPOSERVICOCLI", "R"},      {"CNPJEMP", "11222333000181"},
    {"TELEFONEEMP", "1932321010"},   {"CODCIDADEEMP", "03510"},    {"DATAADMISSAOCLI", "032015"},
    {"RENDACLI", "1234.56"},         {"OUTRASRENDASCLI", "100.50"}, {"TELEFONEREF1", "1930001111"},
    {"TEMPOCONTACLI", "052010"},     {"TELAGENCIACLI", "1930003333"}, {"REFCOMERCIAL3", "LOJA C"},
    {"CPFCON", "52998224725"},       {"DATANASCIMENTOCON", "01/01/1979"}, {"UFCON", "SP"},
    {"DTEXPRGCON", "05/06/1999"},    {"TIPOSERVICOCON", "P"},      {"CNPJEMPCON", "11222333000181"},
    {"TELEFONECON", "1930004444"},   {"RENDACON", "2000.00"},      {"CPFDEV", "39053344705"},
    {"DATANASCIMENTODEV", "09/09/1970"}, {"TIPODOCUMENTODEV", "1"}, {"UFDEV", "MG"},
    {"DTEXPDOCDEV", "10/10/1990"},   {"ESTADOCIVILDEV", "V"},      {"TIPORESIDENCIARESDEV", "A"},
    {"CELULARDEV", "19977776666"},   {"TELEFONERESDEV", "1935556666"}, {"TIPOTELRESDEV", "R"},
    {"CODCIDADEDEV", "03509"},       {"NOMEBANCODEV", "Banco Dev"}, {"TEMPOCONTADEV", "012012"},
    {"OBSERVACAO", "Cliente desde a loja antiga."}, {"CLIBLOQUEADO", "N"},
  };
  // No where clause is needed, since this test has saved a single file.
  for (const auto& [coluna, esperado] : armazenados)
    EXPECT_EQ(linha(QString("select %1 from FICHACADASTRAL").arg(coluna)), esperado) << coluna;
  // The same phones are stored differently in the customer: FONE keeps its punctuation, and the
  // cellular 19988887777 is split into area code 19 and number 988887777. The file holds digits
  // only.
  EXPECT_EQ(linha("select CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, FONE, PREFIXCELULAR, CELULAR, CODCIDADE from CLIENTE"),
            "00000001|ANA D'AVILA|11144477735|F|(19)3333-4444|19|988887777|03509");
  // A new inclusion is ready.
  EXPECT_EQ(j()->Operacao(), "I");
  EXPECT_TRUE(ed("NOMECLI")->text().isEmpty());

  // Read back through the alteration's code entry.
  bt("btCancel")->click();
  bt("BtAlt")->click();
  processa();
  codigo("1");
  EXPECT_EQ(j()->Operacao(), "A");
  // The reverse conversion: stored digits, months and amounts must come back in their display
  // form, such as 11144477735 as 111.444.777-35.
  const std::pair<const char*, QString> mostrados[] = {
    {"CodCliente", "00000001"},   {"CGCCPFCLI", "111.444.777-35"}, {"EdTipoDoc", "I"}, {"EdCivil", "C"},
    {"Dt_Nascimento", "17/05/1980"}, {"DataAdmissao", "03/2015"}, {"TempoContaCli", "05/2010"},
    {"TempoContaDev", "01/2012"}, {"RENDACLI", "1.234,56"},     {"OUTRASRENDASCLI", "100,50"},
    {"TELEFONECLI", "(19)3333-4444"}, {"edtNumeroResCli", "12a"}, {"NOMEBANCODEV", "Banco Dev"},
  };
  for (const auto& [nome, esperado] : mostrados) EXPECT_EQ(ed(nome)->text(), esperado) << nome;
  EXPECT_EQ(cx("DOCUMENTOCLI")->currentIndex(), 1);
  EXPECT_EQ(cx("CODCIDADERESCLI")->currentText(), "CAMPINAS");
  EXPECT_EQ(cx("CodCidadeEmp")->currentText(), "AMERICANA");
  EXPECT_EQ(cx("UFDEV")->currentText(), "MG");
  // Each stored letter or digit must tick the button it came from, so a code that differed between
  // writing and reading would show up here.
  for (const auto& [grupo, i] : std::initializer_list<std::pair<QString, int>>{
         {"TipoResCli", 1}, {"TIPOTELCLI", 2}, {"TIPOSERVICOCLI", 1}, {"TipoServicoCon", 0}, {"TIPODOCUMENTODEV", 0},
         {"EstadoCivilDev", 2}, {"TIPORESIDENCIARESDEV", 1}, {"TIPOTELRESDEV", 2}})
    EXPECT_TRUE(radio(grupo, i)->isChecked()) << grupo.toStdString();
  // An alteration writes the file and its customer.
  texto("NOMECLI", "ANA NOVA");
  texto("TELEFONECLI", "1933335555");
  ok();
  // CODFICHA is still 1 and the untouched TIPOTELRESDEV still "R": the row was changed in place
  // and the other fields kept their values.
  EXPECT_EQ(linha("select NOMECLI, TIPOTELRESDEV, CODFICHA from FICHACADASTRAL"), "ANA NOVA|R|1");
  EXPECT_EQ(linha("select NOME, FONE from CLIENTE"), "ANA NOVA|(19)3333-5555");
  // After an alteration the window asks for the next code, whereas after an inclusion it offers an
  // empty form.
  EXPECT_TRUE(ed("PesqCliente")->isVisible());
}

// OK's checks, each from a valid file with one field changed: the message
// and whether the file was saved.
TEST_F(FichaCadastralJanela, ChecagensDoOk)
{
  // Date cases are computed from today, so the limits hold on whatever day the test runs: tomorrow
  // and next month are refused, the current month is accepted.
  const QDate hoje = QDate::currentDate();
  struct Caso {
    const char* nome;
    QString bloqCgcInvCli, bloqueiaCpfCgc;
    // Applied after fichaMinima, so it can overwrite the valid name or CPF. It gets the fixture as
    // a parameter because the table is built from plain lambdas.
    std::function<void(FichaCadastralJanela*)> altera;
    QString mensagem;  // the last message shown (empty: none)
    bool gravou;
  };
  using J = FichaCadastralJanela;
  // A message does not imply a refusal, so mensagem and gravou are given separately. With "S" an
  // invalid CPF or an employer without CNPJ stops the save; with "N" it only warns. A CPF found in
  // another customer's file stops it when BLOQUEIACPFCGC is 0 and warns when it is 1. Twelve
  // digits fit neither a CPF (11) nor a CNPJ (14) and are refused under both settings.
  const QList<Caso> casos = {
    {"válida", "N", "1", [](J*) {}, "", true},
    {"sem nome", "N", "1", [](J* t) { t->texto("NOMECLI", ""); }, "O nome do cliente não pode ficar em branco.", false},
    {"nascimento 31/02/2000", "N", "1", [](J* t) { t->texto("Dt_Nascimento", "31/02/2000"); }, "Data Inválida!", false},
    {"nascimento amanhã", "N", "1",
     [hoje](J* t) { t->texto("Dt_Nascimento", hoje.addDays(1).toString("dd/MM/yyyy")); },
     "A data não pode ser maior que a data atual.", false},
    {"expedição amanhã", "N", "1",
     [hoje](J* t) { t->texto("DtExpDocDev", hoje.addDays(1).toString("dd/MM/yyyy")); },
     "A data não pode ser maior que a data atual.", false},
    {"admissão 13/2020", "N", "1", [](J* t) { t->texto("DataAdmissao", "13/2020"); }, "Data inválida.", false},
    {"admissão no mês que vem", "N", "1",
     [hoje](J* t) { t->texto("DataAdmissao", hoje.addMonths(1).toString("MM/yyyy")); },
     "A Data de admissão não pode ser maior que a data atual.", false},
    {"conta aberta no mês que vem", "N", "1",
     [hoje](J* t) { t->texto("TempoContaCli", hoje.addMonths(1).toString("MM/yyyy")); },
     "A Data não pode ser maior que a data atual.", false},
    {"admissão neste mês", "N", "1", [hoje](J* t) { t->texto("DataAdmissao", hoje.toString("MM/yyyy")); }, "", true},
    {"13 meses de residência", "N", "1", [](J* t) { t->texto("MESRESCLI", "13"); }, "Número de meses inválido.", false},
    {"12 meses de residência", "N", "1", [](J* t) { t->texto("MESRESCLI", "12"); }, "", true},
    {"12 dígitos, bloqueio S", "S", "1", [](J* t) { t->texto("CGCCPFCLI", "111444777350"); }, "CNPJ/CPF Incompleto.", false},
    {"12 dígitos, sem bloqueio", "N", "1", [](J* t) { t->texto("CGCCPFCLI", "111444777350"); }, "CNPJ/CPF Incompleto.", false},
    {"CPF inválido, bloqueio S", "S", "1", [](J* t) { t->texto("CGCCPFCLI", "11144477736"); }, "CNPJ/CPF inválido.", false},
    {"CPF inválido, sem bloqueio", "N", "1", [](J* t) { t->texto("CGCCPFCLI", "11144477736"); }, "CNPJ/CPF inválido.", true},
    {"CPF em branco, bloqueio S", "S", "1", [](J* t) { t->texto("CGCCPFCLI", ""); },
     "O Campo CPF/CNPJ não pode ficar em branco !", false},
    {"CPF em ficha de outro, BLOQUEIACPFCGC 0", "N", "0", [](J* t) { t->texto("CGCCPFCLI", "52998224725"); },
     "Já existe uma ficha cadastral para este CPF/CNPJ", false},
    {"CPF em ficha de outro, BLOQUEIACPFCGC 1", "N", "1", [](J* t) { t->texto("CGCCPFCLI", "52998224725"); },
     "Já existe uma ficha cadastral para este CPF/CNPJ", true},
    {"empresa sem CNPJ", "N", "1", [](J* t) { t->texto("NOMEEMP", "FABRICA"); }, "CNPJ inválido!", true},
    {"empresa sem CNPJ, bloqueio S", "S", "1", [](J* t) { t->texto("NOMEEMP", "FABRICA"); },
     "CNPJ não pode ser em branco.", false},
    {"CPF do cônjuge incompleto", "N", "1", [](J* t) { t->texto("CPFCON", "5299822472"); }, "CPF Incompleto!", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("delete from FICHACADASTRAL");
    executar("delete from CLIENTE");
    // The other customer's file, whose CPF the duplicate cases type. Its code, 00000050, is left
    // out of the count at the end of the loop.
    executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000050', 1, 'OUTRO', "
             "'52998224725')");
    // The parameters are written before the window opens, so each case's window is created with
    // its own settings already in the database.
    parametros(c.bloqCgcInvCli, c.bloqueiaCpfCgc);
    abreFicha();
    bt("BtInc")->click();
    processa();
    fichaMinima();
    c.altera(this);
    novasMensagens();
    ok();
    const QStringList vistas = novasMensagens();
    // OK may show more than one message, so only the last is compared; the full list is printed if
    // the check fails.
    EXPECT_EQ(vistas.isEmpty() ? QString() : vistas.last(), c.mensagem) << vistas.join(" / ").toStdString();
    EXPECT_EQ(contagem("select count(*) from FICHACADASTRAL where CODCLIENTE <> '00000050'"), c.gravou ? 1 : 0);
  }
}

// The joint debtor's CPF is compared with the customer's other files: the
// file being altered is not one of them.
TEST_F(FichaCadastralJanela, CpfDoDevedorNaAlteracao)
{
  struct Caso {
    const char* nome;
    bool outraFicha;  // another file of the customer has the joint debtor's CPF
    QString mensagem;
    QString gravado;
  };
  // In both cases the file being altered holds the joint debtor's CPF itself. If it were counted
  // as another file, the first case would be refused too.
  const Caso casos[] = {
    {"só a própria ficha", false, "", "NOVO NOME"},
    {"outra ficha do cliente", true, "Já existe uma ficha cadastral para este CPF", "JA CLIENTE"},
  };
  // With "0" a repeated CPF stops the save instead of just warning.
  parametros("N", "0");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("delete from FICHACADASTRAL");
    // The first case saves, which also renames the customer, so the row is put back to JA CLIENTE
    // before the second.
    executar("update or insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000009', 'JA CLIENTE', "
             "'52998224725') matching (CODCLIENTE)");
    executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, NOMEDEV, CPFDEV) values "
             "('00000009', 1, 'JA CLIENTE', '52998224725', 'DEV', '39053344705')");
    if (c.outraFicha)
      executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, NOMEDEV, CPFDEV) values "
               "('00000009', 2, 'JA CLIENTE', '52998224725', 'DEV', '39053344705')");
    abreFicha();
    bt("BtAlt")->click();
    processa();
    codigo("9");
    // Stops the test if the file did not load, since the checks below would then say nothing about
    // the CPF.
    ASSERT_EQ(ed("NOMECLI")->text(), "JA CLIENTE");
    // The new name marks the outcome: it reaches the table only if OK went through.
    texto("NOMECLI", "NOVO NOME");
    novasMensagens();
    ok();
    const QStringList vistas = novasMensagens();
    EXPECT_EQ(vistas.isEmpty() ? QString() : vistas.last(), c.mensagem) << vistas.join(" / ").toStdString();
    EXPECT_EQ(linha("select NOMECLI from FICHACADASTRAL where CODFICHA = 1"), c.gravado);
  }
}

// A customer with movements keeps its CPF/CNPJ: on an alteration the edit
// is read-only and entering it says why.
TEST_F(FichaCadastralJanela, CpfBloqueadoComMovimentos)
{
  executar("update PARACAD set BLOQALTCNPJCPFCLIENTE = 1");
  // The parameters object is a shared instance. Dropping it lets the next one created pick up the
  // value just written; it is dropped again at the end so later tests do not inherit this one's.
  TParametrosBO::DestroyInstancia();
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000009', 'JA CLIENTE', '52998224725')");
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000009', 1, 'JA CLIENTE', "
           "'52998224725')");
  // The order matters: the credit row inserted in the second pass stays, so the customer has to be
  // tried without movements first.
  for (const bool credito : {false, true}) {
    SCOPED_TRACE(credito ? "com crédito" : "sem movimento");
    if (credito)
      executar("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA) values ('01', 'CR', '1', '00000009', 'C', 'CR', '1')");
    abreFicha();
    bt("BtAlt")->click();
    processa();
    codigo("9");
    EXPECT_EQ(ed("CGCCPFCLI")->isReadOnly(), credito);
    ed("CGCCPFCLI")->setFocus();
    processa();
    // The reason appears in the status bar only once the field is entered, hence the focus change
    // before it. With no movements the panel must stay empty.
    EXPECT_EQ(j()->statusTexto(1),
              credito ? QString::fromUtf8("O CNPJ/CPF não pode ser alterado, pois exitem movimentações para este cliente.")
                      : QString());
  }
  TParametrosBO::DestroyInstancia();
}

// The operations' answers: a code without a file, a file to delete, a
// search without result, printing with nothing shown.
TEST_F(FichaCadastralJanela, OperacoesEMensagens)
{
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000009', 1, 'JA CLIENTE', "
           "'52998224725')");
  abreFicha();
  // habilitados gives back those of the named buttons that are enabled. OK and Cancel are off
  // while no operation is running.
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "Pesquisar", "btnImprimiFicha", "btOk", "btCancel"}),
            (QStringList{"BtInc", "BtAlt", "BtExc", "Pesquisar", "btnImprimiFicha"}));
  bt("BtAlt")->click();
  codigo("77");
  EXPECT_EQ(novasMensagens(), QStringList{"Cliente não Cadastrado"});
  EXPECT_TRUE(ed("PesqCliente")->text().isEmpty());
  bt("btCancel")->click();

  // Besides the message, asking to print with nothing shown opens the search layout, which the
  // next steps use to pick a file.
  bt("btnImprimiFicha")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("É necessário que uma ficha esteja sendo visualizada!")});
  EXPECT_TRUE(ed("EdtPesq")->isVisible());
  texto("EdtPesq", "ZZ");
  bt("BtIniciaPesq")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não foi encontrada uma ficha para este cliente.")});
  // The start of the name is enough to find JA CLIENTE.
  texto("EdtPesq", "JA");
  bt("BtIniciaPesq")->click();
  processa();
  tecla(Qt::Key_Return);  // the grid has the focus: the row is picked
  processa();
  EXPECT_FALSE(ed("EdtPesq")->isVisible());
  EXPECT_EQ(ed("NOMECLI")->text(), "JA CLIENTE");

  // Deletion of the picked file.
  mensagens->responder(true);
  bt("BtExc")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Confirma a exclusão?")});
  EXPECT_EQ(contagem("select count(*) from FICHACADASTRAL"), 0);

  // A customer shown without a file: there is nothing to delete.
  j()->PMostraFichaCliente("", "00000077");
  bt("BtExc")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há cliente selecionado para exclusão.")});

  // A level "2" user neither deletes nor confirms anything.
  nivel = "2";
  abreFicha();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "Pesquisar", "btnImprimiFicha"}),
            (QStringList{"BtInc", "BtAlt", "Pesquisar", "btnImprimiFicha"}));
}

// The function keys start the operations; Esc leaves the search layout, or
// cancels the operation.
TEST_F(FichaCadastralJanela, TeclasDeFuncaoEEsc)
{
  abreFicha();
  struct Passo {
    int tecla;
    QString operacao;
    const char* visivel;  // a control the step shows
  };
  // The steps share one window, so their order counts: each operation is followed by the Esc that
  // leaves it. After F3 or F4, Esc must bring CodCliente back in place of the code entry.
  const Passo passos[] = {{Qt::Key_F2, "I", "NOMECLI"},   {Qt::Key_Escape, "", "BtInc"},
                          {Qt::Key_F8, "P", "EdtPesq"},   {Qt::Key_Escape, "", "BtInc"},
                          {Qt::Key_F3, "A", "PesqCliente"}, {Qt::Key_Escape, "", "CodCliente"},
                          {Qt::Key_F4, "E", "PesqCliente"}, {Qt::Key_Escape, "", "CodCliente"}};
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.tecla);
    tecla(p.tecla);
    processa();
    EXPECT_EQ(j()->Operacao(), p.operacao);
    EXPECT_TRUE(janela->findChild<QWidget*>(p.visivel)->isVisible());
  }
  EXPECT_FALSE(ed("EdtPesq")->isVisible());
  EXPECT_FALSE(ed("PesqCliente")->isVisible());
}

// The document and marital letters: a letter out of the list warns and
// keeps the previous one; a valid one picks its item when left.
TEST_F(FichaCadastralJanela, LetrasDeCodigo)
{
  abreFicha();
  bt("BtInc")->click();
  processa();
  struct Caso {
    const char* letra;
    const char* combo;
    const char* digitado;
    QString letraFinal;
    int item;
    bool avisou;
  };
  // The cases run in order in the same window. "x" is rejected and must leave the "P" of the case
  // before it, and "1" must leave the "V". Letters typed in lower case end up in upper case.
  const Caso casos[] = {
    {"EdTipoDoc", "DOCUMENTOCLI", "p", "P", 3, false}, {"EdTipoDoc", "DOCUMENTOCLI", "x", "P", 3, true},
    {"EdCivil", "EstadoCivilCli", "v", "V", 2, false}, {"EdCivil", "EstadoCivilCli", "1", "V", 2, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.letra) + " " + c.digitado);
    ed(c.letra)->setFocus();
    processa();
    novasMensagens();
    // Types into the focused field instead of replacing its text as texto does, so the check on
    // typed letters takes part.
    digita(c.digitado);
    // Read before Enter is sent: the warning must come while typing, not when the field is left.
    const QStringList avisos = novasMensagens();
    EXPECT_EQ(avisos.size(), c.avisou ? 1 : 0);
    if (c.avisou) {
      EXPECT_TRUE(avisos.value(0).contains(QString::fromUtf8("Válidos:")));
    }
    // Leaving the field is what moves the combo to the letter's item, so the index is checked only
    // after this.
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(ed(c.letra)->text(), c.letraFinal);
    EXPECT_EQ(cx(c.combo)->currentIndex(), c.item);
  }
}

// Shift+Tab from some fields and from the groups goes back to the field the
// form names, not to the previous control.
TEST_F(FichaCadastralJanela, ShiftTabVoltaAoCampoDoFormulario)
{
  abreFicha();
  bt("BtInc")->click();
  processa();
  // Pairs of starting control and expected destination. The last two start from a button inside a
  // group, which must leave the whole group and not step to a neighbouring button.
  const std::pair<QString, QString> casos[] = {{"BAIRRORESCLI", "MESRESCLI"},
                                               {"NOMEEMPCON", "UFCON"},
                                               {"TIPOTELRESDEV_1", "TELEFONERESDEV"},
                                               {"TipoResCli_0", "BAIRRORESCLI"}};
  for (const auto& [de, para] : casos) {
    SCOPED_TRACE(de.toStdString());
    QWidget* origem = janela->findChild<QWidget*>(de);
    ASSERT_NE(origem, nullptr);
    // A control on a hidden page cannot take the focus. All tab widgets are searched, so a page
    // nested inside another is selected as well as the one around it.
    if (janela->findChild<QTabWidget*>("PageControl")->currentIndex() != 0 || !origem->isVisible()) {
      // The field's page first.
      for (QTabWidget* t : janela->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
          if (t->widget(i)->isAncestorOf(origem)) t->setCurrentIndex(i);
    }
    origem->setFocus();
    processa();
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    tecla(Qt::Key_Backtab);
    processa();
    ASSERT_NE(foco(), nullptr);
    EXPECT_EQ(foco()->objectName(), para);
  }
}

// The customer register's entry points: a new file pre-filled with the
// customer's data, the import of the customer by the CPF (with the cellular
// area code taken from a prefix of three characters), an existing file shown.
TEST_F(FichaCadastralJanela, PontosDeEntradaDoCadastroDeClientes)
{
  // The prefix has three characters, "011"; the import must drop the zero and join the rest to the
  // number, giving (11)98888-7777.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, FONE, PREFIXCELULAR, CELULAR, ENDERECO, ESTADO, CODCIDADE) "
           "values ('00000009', 'JA CLIENTE', '52998224725', '1933334444', '011', '988887777', 'RUA X', 'SP', '03509')");
  abreFicha();
  j()->PIncluiFichaCliente("00000009", "JA CLIENTE", "52998224725", "RUA X", "5", "CENTRO", "SP", "03509", "13000000",
                           "1933334444", "11988887777", "ja@x.com.br");
  // Marks the window as called from the customer register. It has to be set before the CPF is
  // left, since that is when the question would otherwise be asked.
  j()->PDefineChamadaCliente(true);
  EXPECT_EQ(j()->Operacao(), "I");
  EXPECT_EQ(cx("CODCIDADERESCLI")->currentText(), "CAMPINAS");
  EXPECT_EQ(ed("CELULARCLI")->text(), "(11)98888-7777");
  // The field was filled by the call above. Emptying it means that the number expected later can
  // come only from the customer's row.
  texto("CELULARCLI", "");
  novasMensagens();
  // Enter on the CPF, as the user leaves it.
  ed("CGCCPFCLI")->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{});  // called by the customer register: no question
  // The file takes over the existing customer's code, which is why OK saves it under 00000009 and
  // the customer count stays at one.
  EXPECT_EQ(ed("CodCliente")->text(), "00000009");
  EXPECT_EQ(ed("TELEFONECLI")->text(), "(19)3333-4444");
  EXPECT_EQ(ed("CELULARCLI")->text(), "(11)98888-7777");
  ok();
  EXPECT_EQ(linha("select CODCLIENTE, CODFICHA, NOMECLI, CELULARCLI from FICHACADASTRAL"),
            "00000009|1|JA CLIENTE|11988887777");
  EXPECT_EQ(contagem("select count(*) from CLIENTE"), 1);

  bt("btCancel")->click();
  // Empties the fields first, so the name checked below must come from the stored file and not
  // from what was typed before.
  j()->PLimpaCampos();
  j()->PMostraFichaCliente("52998224725", "");
  EXPECT_TRUE(j()->FichaCarregada());
  EXPECT_EQ(ed("NOMECLI")->text(), "JA CLIENTE");
  // Showing a file starts no operation, so Operacao stays empty.
  EXPECT_EQ(j()->Operacao(), "");
}

} // namespace
