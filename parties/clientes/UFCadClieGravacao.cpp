// The save of the customer register's "&OK" and its deletion. The fields go
// into the customer (PGravaDados) and into what is written beside it; the
// customer writes (TGravacaoCliente) commit each inclusion, alteration,
// deactivation or deletion in one transaction, or nothing of it. A failure
// is told with the operation it ended and leaves the window as it was, with
// what the user typed.
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/UColunasContatoCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/ULimiteColunas.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/clientes/regras/UGravacaoCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>
#include <optional>

namespace {

// The stored customer is read and all the customer writes are made through this one connection.
// The contact grid is read through CnOrvalis instead.
TConexaoBanco* dbGravCadClie() { return TConexoesPrograma::get()->DbOrvalis(); }

// Each text ends in a carriage return, so the translated database error appended to it starts on a
// line of its own. The alteration text also heads a failed deactivation in PExclui.
const QString kErroInclusaoGravCadClie = QStringLiteral("Ocorreu um erro durante a inclusão do cliente:\r");
const QString kErroAlteracaoGravCadClie = QStringLiteral("Ocorreu um erro durante a alteração do cliente:\r");
const QString kErroExclusaoGravCadClie = QStringLiteral("Ocorreu um erro durante a exclusão do cliente:\r");

// How a field becomes its CLIENTE column.
enum class TConversaoGravCadClie {
  Texto,    // the trimmed text (a memo as typed)
  Digitos,  // only the digits (phones, postal codes)
  Marca,    // "S" checked, "N" not
  Ativo,    // "N" checked ("Desativado"), "S" not
  UmZero,   // 1 checked, 0 not
  Data,     // a date typed "dd/mm/yyyy"; null when blank or not a date
  Valor,    // the number of a numeric edit
  Inteiro,  // the whole part of the typed number; 0 when blank
  Indice,   // the item chosen in a list; -1 when none
  Chave99,  // the key chosen in a look-up list; 99 when none
};

// The widget is held by its base class, so the conversion alone decides which class it is cast to.
// An entry has to pair them correctly: Marca, Ativo and UmZero need a QCheckBox, Valor a TNumEdit,
// Indice a QComboBox and Chave99 a TComboLookup. Those casts are used without a null test, and a
// wrong pair would dereference null.
struct TCampoGravCadClie {
  QWidget* campo;
  const char* coluna;
  TConversaoGravCadClie conversao;
};

// Both casts are tried for each field and give null for another class, so the text stays empty for
// whatever is not a QLineEdit. The conversion then picks the one that applies.
QVariant valorGravCadClie(const TCampoGravCadClie& c)
{
  using C = TConversaoGravCadClie;
  const auto* edit = qobject_cast<const QLineEdit*>(c.campo);
  const auto* caixa = qobject_cast<const QCheckBox*>(c.campo);
  const QString texto = edit ? edit->text().trimmed() : QString();
  switch (c.conversao) {
  case C::Texto:
    // A memo is no QLineEdit, so the text read above is empty for it. Without this test first, the
    // observation would be saved blank.
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(c.campo)) return memo->toPlainText();
    return texto;
  case C::Digitos: return FSomenteNumeros(texto);
  case C::Marca: return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  case C::Ativo: return caixa->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
  case C::UmZero: return caixa->isChecked() ? 1 : 0;
  case C::Data: {
    // The whole text has to match the format: "05/03/2024" gives 5 March at the start of the day,
    // while "31/02/2024" or an empty mask gives a null date-time, which clears the column instead
    // of failing the save.
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant(QDateTime());
  }
  case C::Valor: return qobject_cast<const TNumEdit*>(c.campo)->Value();
  // The number is read with a point as its decimal mark and cut, not rounded: "7.9" gives 7. Blank
  // text or text that is not a number gives 0.
  case C::Inteiro: return static_cast<int>(texto.toDouble());
  case C::Indice: return qobject_cast<const QComboBox*>(c.campo)->currentIndex();
  case C::Chave99: {
    // Only a blank key becomes 99. A key "3" gives 3, and a key "0" stays 0, so zero remains a
    // choice distinct from none.
    const QString chave = qobject_cast<const TComboLookup*>(c.campo)->KeyValue().toString().trimmed();
    return chave.isEmpty() ? 99 : chave.toInt();
  }
  }
  return {};
}

// The fields of the register and their CLIENTE columns, in the order the
// record lists them. The CPF/CNPJ goes as typed: the writes keep its digits,
// and a blank one leaves the stored number.
QList<TCampoGravCadClie> camposGravCadClie(const Ui::TFCadClie* u)
{
  using C = TConversaoGravCadClie;
  // PGravaDados and PLimitaCamposCadClie both walk this list. A new Texto entry therefore gets
  // saved and also gets its typing limit from the column. Each column name must also be the name
  // of a TCliente property, because the value is written through it. The supplier and the country
  // are left out here, since they are saved only under a condition.
  return {
    {u->CliBloqueado, "CLIBLOQUEADO", C::Marca},
    {u->Desativado, "ATIVO", C::Ativo},
    {u->Dt_Cadastro, "DT_CADASTRO", C::Data},
    {u->Dt_ValCad, "DT_VALCAD", C::Data},
    {u->Dt_Nascimento, "DT_NASCIMENTO", C::Data},
    {u->Nome, "NOME", C::Texto},
    {u->NomeFantasia, "NOMEFANTASIA", C::Texto},
    {u->Endereco, "ENDERECO", C::Texto},
    {u->edtNumero, "NUMERO", C::Texto},
    {u->edtComplemento, "COMPLEMENTO", C::Texto},
    {u->Bairro, "BAIRRO", C::Texto},
    {u->Estado, "ESTADO", C::Texto},
    {u->CodCidade, "CODCIDADE", C::Texto},
    {u->Cep, "CEP", C::Digitos},
    {u->Fone, "FONE", C::Digitos},
    {u->Fax, "FAX", C::Digitos},
    {u->PrefixCelular, "PREFIXCELULAR", C::Texto},
    {u->Celular, "CELULAR", C::Texto},
    {u->CodOpCel, "CODOPCEL", C::Inteiro},
    {u->Contato, "CONTATO", C::Texto},
    {u->EMail, "EMAIL", C::Texto},
    {u->HomePage, "HOMEPAGE", C::Texto},
    {u->CGCCPF, "CGCCPF", C::Texto},
    {u->CodTipoPes, "PESSOA_FJ", C::Texto},
    {u->InscEst, "INSCEST", C::Texto},
    {u->InscMun, "INSCMUNICIPAL", C::Texto},
    {u->LimiteCredito, "LIMITECREDITO", C::Valor},
    {u->CodClasCli, "CODCLASCLI", C::Texto},
    {u->CodSegmento, "CODSEGMENTO", C::Texto},
    {u->CodTranspt, "CODTRANSPT", C::Texto},
    {u->CodVendend1, "CODVENDEND1", C::Texto},
    {u->CodPrazo, "CODPRAZO", C::Texto},
    {u->CodTVenda, "CODTVENDA", C::Texto},
    {u->CodRota, "CODROTA", C::Texto},
    {u->edtSUFRAMA, "INSCRICAOSUFRAMA", C::Texto},
    {u->RetemIss, "RETEMISS", C::Marca},
    {u->RetemPisConfis, "RETEMPISCONFIS", C::Marca},
    {u->ProtestarCliente, "PROTESTARCLIENTE", C::Marca},
    {u->OptanteSimples, "OPTANTESIMPLES", C::Marca},
    {u->edtAliqIRRFServc, "ALIQIRRF", C::Valor},
    {u->edtAliqIRRFProd, "ALIQIRRFPROD", C::Valor},
    {u->ContribuinteICMS, "CONTRIBUINTEICMS", C::UmZero},
    {u->Observacao, "OBSERVACAO", C::Texto},
    {u->TipoCliente, "TIPOCLIENTE", C::Texto},
    {u->CarenciaDebitoPDV, "CARENCIADEBITOPDV", C::Inteiro},
    {u->DespesasAcessorias, "OUTRASDESPESASNF", C::Valor},
    {u->PrazoProtesto, "PRAZOPROTESTO", C::Inteiro},
    {u->EnderecoCob, "ENDERECOCOB", C::Texto},
    {u->NumeroCob, "NUMEROCOB", C::Texto},
    {u->ComplementoCob, "COMPLEMENTOCOB", C::Texto},
    {u->BairroCob, "BAIRROCOB", C::Texto},
    {u->EstadoCob, "ESTADOCOB", C::Texto},
    {u->CodCidadeCob, "CODCIDADECOB", C::Texto},
    {u->CepCob, "CEPCOB", C::Digitos},
    {u->EnderecoEnt, "ENDERECOENT", C::Texto},
    {u->NumeroEnt, "NUMEROENT", C::Texto},
    {u->ComplementoEnt, "COMPLEMENTOENT", C::Texto},
    {u->BairroEnt, "BAIRROENT", C::Texto},
    {u->EstadoEnt, "ESTADOENT", C::Texto},
    {u->CodCidadeEnt, "CODCIDADEENT", C::Texto},
    {u->CepEnt, "CEPENT", C::Digitos},
    {u->EdCampoLivre1, "CAMPOLIVRE1", C::Texto},
    {u->EdCampoLivre2, "CAMPOLIVRE2", C::Texto},
    {u->EdCampoLivre3, "CAMPOLIVRE3", C::Texto},
    {u->EdCampoLivre4, "CAMPOLIVRE4", C::Texto},
    {u->EdCampoLivre5, "CAMPOLIVRE5", C::Texto},
    {u->EdCampoLivre6, "CAMPOLIVRE6", C::Texto},
    {u->EdCampoLivre7, "CAMPOLIVRE7", C::Texto},
    {u->EdCampoLivre8, "CAMPOLIVRE8", C::Texto},
    {u->EdCampoLivre9, "CAMPOLIVRE9", C::Texto},
    {u->EdCampoLivre10, "CAMPOLIVRE10", C::Texto},
    {u->ckRevendedor, "REVENDAGROTOXICO", C::Marca},
    {u->EnderecoPR, "ENDERECOPR", C::Texto},
    {u->BairroPR, "BAIRROPR", C::Texto},
    {u->EstadoPR, "ESTADOPR", C::Texto},
    {u->CodCidadePR, "CODCIDADEPR", C::Texto},
    {u->CEPPR, "CEPPR", C::Digitos},
    {u->NomeProp, "NOMEPROP", C::Texto},
    {u->EstadoProp, "ESTADOPROP", C::Texto},
    {u->CodCidadeProp, "CODCIDADEPROP", C::Texto},
    {u->edtTPOPadraoPrevenda, "TPOPADRAOPREVENDA", C::Texto},
    {u->cmbCaracTrib, "CARACTERISTICA_TRIBUTARIA", C::Chave99},
    {u->cmbRegime, "REGIMETRIBUTARIO", C::Indice},
    {u->cmbDetalhe, "DETALHE_REGIME", C::Indice},
  };
}

QString celulaGravCadClie(const QTableWidget* g, int linha, int coluna)
{
  // A cell that was never filled has no item, and a column outside the grid is not asked for. Both
  // read as empty text, so a mark whose column the grid lacks counts as off.
  const QTableWidgetItem* item = coluna >= 0 && coluna < g->columnCount() ? g->item(linha, coluna) : nullptr;
  return item ? item->text().trimmed() : QString();
}

void escreveCelulaGravCadClie(QTableWidget* g, int linha, int coluna, const QString& texto)
{
  // The range is tested before the item is created because the grid takes ownership only of an
  // item it places. For a column outside the grid nothing is allocated and nothing is written.
  if (coluna >= 0 && coluna < g->columnCount()) g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

} // namespace

// ------------------------------------------------------------------ the record

TGravacaoCliente TFCadClie::FGravacaoCadClie() const
{
  // The parameters are read from the database at each call, so a save works with their current
  // values. PGravaCliente and PExclui call this inside their try, which lets a failed read be told
  // like any other failure of the operation.
  return TGravacaoCliente(dbGravCadClie(), TParametrosGravacaoCliente::Ler(dbGravCadClie()), EmpresaAtual.trimmed());
}

void TFCadClie::PLimitaCamposCadClie()
{
  // (the CPF/CNPJ is typed with its points and written by its digits; the
  // number has its own check, which tells the user it takes 5 characters)
  QList<TCampoColuna> textos;
  // Only Texto fields are limited, because the others are not written character by character as
  // typed. A postal code typed "01310-100" has 9 characters but is written with 8 digits, so the
  // column's width would cut the typing short.
  for (const TCampoGravCadClie& c : camposGravCadClie(ui.get()))
    if (c.conversao == TConversaoGravCadClie::Texto && c.campo != ui->CGCCPF && c.campo != ui->edtNumero)
      textos.append({c.campo, QString::fromLatin1(c.coluna)});
  PLimitaCamposAsColunas(conexao(), QStringLiteral("CLIENTE"), textos);
}

void TFCadClie::PGravaDados(TCliente& cliente, TDadosGravacaoCliente& dados) const
{
  // This only fills the two objects from the window and writes nothing to the database. A field
  // that is not in the list is not touched in the customer, so in an alteration it keeps the
  // stored value. The supplier is tested with isHidden because isVisible would also be false when
  // its tab is merely not the current one.
  QList<TCampoGravCadClie> campos = camposGravCadClie(ui.get());
  // The supplier and the country only where their fields are in use.
  if (!ui->CodFornec->isHidden()) campos.append({ui->CodFornec, "CODFORNEC", TConversaoGravCadClie::Texto});
  if (m_usaNFe) campos.append({ui->CodPais, "CODPAIS", TConversaoGravCadClie::Texto});
  // Each value goes through the property named by its column and replaces what was loaded. The
  // three lists below are written the same way, an empty list as null.
  for (const TCampoGravCadClie& c : campos)
    TCliente::classeEstatica().propriedade(QString::fromLatin1(c.coluna))->escrever(cliente, valorGravCadClie(c));
  // The terms and forms the customer may buy with and its product groups, as "/" lists.
  for (const auto& [coluna, lista] : {std::pair{QStringLiteral("PRAZOPGTOLIBERADO"), PrazosPermitidos()},
                                      std::pair{QStringLiteral("FORMAPGTOLIBERADO"), FormasPermitidas()},
                                      std::pair{QStringLiteral("GRUPOSPRODUTO"), GruposProdutoCliente()}})
    TCliente::classeEstatica().propriedade(coluna)->escrever(cliente, lista.isEmpty() ? QVariant() : QVariant(lista));

  dados.documentoEstrangeiro = ui->edtDocumentoEstrangeiro->text().trimmed();
  dados.codVendedor2 = ui->CodVendend2Landix->text().trimmed();
  dados.digitais[0] = m_digitais.Digital1.toUtf8();
  dados.digitais[1] = m_digitais.Digital2.toUtf8();
  dados.digitais[2] = m_digitais.Digital3.toUtf8();
  // The postal code by its digits, as the main one.
  dados.enderecoNfe = {ui->EnderecoNfe->text(),     ui->NumeroNfe->text(),    ui->ComplementoNfe->text(),
                       ui->edtBairroNfe->text(),    ui->edtEstadoNfe->text(), ui->edtCodCidadeNfe->text(),
                       FSomenteNumeros(ui->edtCepNfe->text())};
  // The address is filled in either case, and this flag says whether it is to be written: at each
  // inclusion, but in an alteration only with NF-e in use.
  dados.gravaEnderecoNfe = m_opcao == u"I" || m_usaNFe;

  const QTableWidget* g = ui->GridContatos;
  const TColunasContatoCadClie col(m_usaNFe, usaOrdemServico());
  // The cell must hold exactly the mark that PMostraDadosContatos writes, apart from outer spaces.
  // Any other text counts as off.
  auto marcado = [g](int linha, int coluna) { return celulaGravCadClie(g, linha, coluna) == TColunasContatoCadClie::marcaLigada(); };
  dados.contatosComNFe = m_usaNFe;
  // Every row is handed over, including the blank one PMostraDadosContatos leaves at the end, so
  // the list can hold an entry without data. Columns 0 to 4 have fixed places, while the marks are
  // found through the column object, which must be built with the same two settings as when the
  // grid was filled.
  for (int linha = 0; linha < g->rowCount(); ++linha)
    dados.contatos.append({celulaGravCadClie(g, linha, 0), celulaGravCadClie(g, linha, 1),
                           celulaGravCadClie(g, linha, 2), celulaGravCadClie(g, linha, 3),
                           celulaGravCadClie(g, linha, 4), marcado(linha, col.nfe), marcado(linha, col.orcamento),
                           marcado(linha, col.pdv), marcado(linha, col.boleto), marcado(linha, col.os)});

  // With the list closed, the logged branch's account is the one of the
  // field "Conta Contábil", which may have been changed after the list.
  const int logada = ui->gbContas->isHidden() ? FLinhaFilialLogada() : -1;
  // With the list open, the index is -1 and matches no row, so each account comes from its cell.
  // With the list closed and the logged branch in row 2 of 4, rows 0, 1 and 3 come from their
  // cells and row 2 from the field.
  for (int linha = 0; linha < ui->GridContas->rowCount(); ++linha)
    dados.contasFiliais.append({celulaGravCadClie(ui->GridContas, linha, 0),
                                linha == logada ? ui->CtCtBred->text().trimmed()
                                                : celulaGravCadClie(ui->GridContas, linha, 1)});
  dados.contaContabil = ui->CtCtBred->text().trimmed();

  const QString email = ui->EMail->text().trimmed();
  // OK's chain has run the e-mail check (FValidaEmailCliente) and accepted it.
  dados.gravaEmailPrincipal = !email.isEmpty();
  // This is the e-mail PMostraDadosContatos kept from the stored contacts, not what the grid's
  // cells hold now.
  dados.emailContatoAtual = m_emailContatoAtualCadClie;
  dados.amarrarFornecedor = m_decisoesCadClie.AmarrarFornecedor;
  dados.fornecedorJaAmarrado = m_decisoesCadClie.FornecedorJaAmarrado;
  // The decision counts only while the supplier field is in use, the same condition under which
  // its column is written above.
  dados.vinculaFornecedorDigitado = m_decisoesCadClie.VinculaFornecedorDigitado && !ui->CodFornec->isHidden();
  dados.limiteCreditoExibido = ui->LimiteCredito->text().trimmed();
}

void TFCadClie::PMostraDadosContatos(const QString& codigo)
{
  QTableWidget* g = ui->GridContatos;
  const TColunasContatoCadClie col(m_usaNFe, usaOrdemServico());
  // Clearing the grid also removes its headings but keeps its rows, so the titles are put back and
  // the rows dropped before the contacts are read.
  g->clear();
  PTitulosGradeContatos();
  g->setRowCount(0);
  // Emptied before the query, so that a customer without contacts, or a failed opening, does not
  // keep the e-mail of the customer shown before.
  m_emailContatoAtualCadClie.clear();
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("Select * From ClienteContatos Where ClienteContatos.CodCliente = :PCodCliente "
                            "Order By CodClienteContatos"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(FZeroEsquerda(codigo, 8));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      auto texto = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed(); };
      auto marca = [](bool ligado) { return ligado ? TColunasContatoCadClie::marcaLigada() : QString(); };
      const int linha = g->rowCount();
      g->insertRow(linha);
      escreveCelulaGravCadClie(g, linha, 0, texto("CONTATO"));
      // The phone is formatted for the eye, and PGravaDados later passes on the cell's text as it
      // stands, with that formatting.
      escreveCelulaGravCadClie(g, linha, 1, FFormataTelefone(texto("TELEFONE")));
      escreveCelulaGravCadClie(g, linha, 2, texto("EMAIL"));
      escreveCelulaGravCadClie(g, linha, 3, texto("DEPARTAMENTO"));
      escreveCelulaGravCadClie(g, linha, 4, FFormataTelefone(texto("FAX")));
      escreveCelulaGravCadClie(g, linha, col.nfe, marca(texto("ENVIAREMAILNFE") == u"S"));
      escreveCelulaGravCadClie(g, linha, col.orcamento, marca(texto("ENVIAREMAILORCAMENTO") == u"S"));
      escreveCelulaGravCadClie(g, linha, col.pdv, marca(texto("ENVIAREMAILPDV") == u"S"));
      // This mark and the next are stored as "1", while the three above are stored as "S". Any
      // other value leaves the cell blank.
      escreveCelulaGravCadClie(g, linha, col.boleto, marca(texto("ENVIAREMAILBOLETO") == u"1"));
      escreveCelulaGravCadClie(g, linha, col.os, marca(texto("ENVIAREMAILOS") == u"1"));
      // Each row overwrites the one before, so after the loop this holds the e-mail of the contact
      // with the highest CodClienteContatos. If that contact has none, it is empty even when
      // earlier ones have an e-mail.
      m_emailContatoAtualCadClie = texto("EMAIL");
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (g->rowCount() > 0) PAjustaColunaEmail();
  // The blank row is added outside the try, so the grid ends with one even when there are no
  // contacts or the read failed.
  g->insertRow(g->rowCount());
}

// ------------------------------------------------------------------ the save

bool TFCadClie::PGravaCliente()
{
  // The result tells the caller whether the customer was saved. Loading, filling, asking and
  // writing share one try, so an exception in any of them gives the message and false, and none of
  // the steps that move the window on is run.
  const bool inclusao = m_opcao == u"I";
  QString codigo = ui->CodCliente->text().trimmed();
  try {
    TGravacaoCliente gravacao = FGravacaoCadClie();
    // An alteration rewrites the row as stored: what the window does not
    // show keeps its value.
    std::unique_ptr<TCliente> cliente;
    if (!inclusao) cliente = TClienteDao(dbGravCadClie()).BuscarPorCodigo(codigo);
    // An inclusion starts from an empty customer, and so does an alteration whose search returned
    // nothing. The pointer is thus always set before it is used below.
    if (!cliente) cliente = std::make_unique<TCliente>();
    cliente->SetCodcliente(codigo);
    TDadosGravacaoCliente dados;
    // The customer has to be filled before FichaCadastralDifere, Incluir and Alterar, which all
    // receive it.
    PGravaDados(*cliente, dados);
    dados.consultasOftalmologicas = FConsultasAGravar(inclusao);
    if (inclusao) {
      setDica(QStringLiteral("Verificando código disponível... Aguarde..."));
      // The hint is painted at once because the inclusion runs in this same thread. Left to the
      // event loop, it would appear only after the wait it announces.
      m_dica->repaint();
      // The code returned here replaces the one read from the window. The message and the OS call
      // below use it.
      codigo = gravacao.Incluir(*cliente, dados);
      setDica({});
    } else {
      // The comparison needs the customer with the window's values already in it, and the answer
      // has to be known before Alterar is called. The user is asked only when there is a
      // difference. A refusal still saves the customer, without updating the registration file.
      dados.atualizaFichaCadastral =
        gravacao.FichaCadastralDifere(*cliente) &&
        TMessageUtil::FConfirmacao(QStringLiteral("Há diferenças entre a ficha cadastral e o cadastro do cliente.\r"
                                                  "Deseja atualizar a ficha cadastral?"));
      gravacao.Alterar(*cliente, dados);
    }
    // The customer is saved even when its NF-e address could not be.
    if (!gravacao.FalhaEnderecoNfe().isEmpty())
      TMessageUtil::FAlerta(kErroInclusaoGravCadClie + FTraduzErroBanco(gravacao.FalhaEnderecoNfe()));
    // So is it when its "Email Principal" contact could not be.
    if (!gravacao.FalhaEmailPrincipal().isEmpty())
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação do email principal.\r") +
                            FTraduzErroBanco(gravacao.FalhaEmailPrincipal()));
  } catch (const std::exception& e) {
    // An exception in the inclusion jumps over the line that empties the waiting hint, so it is
    // emptied here too.
    setDica({});
    TMessageUtil::FAlerta((inclusao ? kErroInclusaoGravCadClie : kErroAlteracaoGravCadClie) + FTraduzErroBanco(e));
    PMontaGridConsultas();
    return false;
  }

  // From here on the customer is saved, and these steps stand outside the try so that a failure in
  // them is not told as a failed save. A call from OS gets the code and ends there, with no
  // message and no new inclusion. Any other inclusion shows the code and starts the next one. An
  // alteration returns to the customer on screen or to a new alteration.
  if (inclusao) {
    PLimpaConsultasOftalmologicas();
    if (m_chamadaOrigem == u"OS") {
      PConcluiChamadaOS(codigo);
      return true;
    }
    TMessageUtil::FInformacao(QStringLiteral("O código deste cliente é ") + codigo);
    BtIncClick();
  } else if (m_clienteNaTela) {
    PVoltaStatus();
  } else {
    BtAltClick();
  }
  return true;
}

// ------------------------------------------------------------------ the deletion

void TFCadClie::PExclui(bool semRetorno)
{
  // There are two ways out. A completed operation or a refused question goes through retorna,
  // while an error or an associated supplier just returns, leaving the customer in the window.
  // With semRetorno, retorna does nothing either.
  const QString codigo = ui->CodCliente->text().trimmed();
  auto retorna = [this, semRetorno] {
    if (semRetorno) return;
    if (m_clienteNaTela) PVoltaStatus();
    else PExecutaOpcao();
  };
  // It is declared outside the try because the deletion and the deactivation use it later, and
  // built inside so that a failure to build it is caught. The catch returns, so below it always
  // holds a value.
  std::optional<TGravacaoCliente> gravacao;
  TGravacaoCliente::TImpedimento impedimento = TGravacaoCliente::TImpedimento::Nenhum;
  try {
    gravacao.emplace(FGravacaoCadClie());
    impedimento = gravacao->ImpedimentoExclusao(codigo);
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(kErroExclusaoGravCadClie + FTraduzErroBanco(e));
    return;
  }
  if (impedimento == TGravacaoCliente::TImpedimento::FornecedorAssociado) {
    TMessageUtil::FAlerta(TGravacaoCliente::MensagemFornecedorAssociado());
    return;
  }
  // Without an impediment the deletion is confirmed and tried. With movements found, this block is
  // skipped and the deactivation is offered directly.
  if (impedimento == TGravacaoCliente::TImpedimento::Nenhum) {
    if (!TMessageUtil::FConfirmacaoFoco(QStringLiteral("Confirma exclusão deste cliente?"), nullptr)) return retorna();
    try {
      // Excluir can still refuse after the check above found nothing. That exception has its own
      // handler ahead of the general one, since handlers are tried in order, and it falls out of
      // the block to the question below.
      gravacao->Excluir(codigo);
      return retorna();
    } catch (const EClienteComMovimentos&) {
      // Movements written meanwhile: the deactivation is offered instead.
    } catch (const std::exception& e) {
      TMessageUtil::FAlerta(kErroExclusaoGravCadClie + FTraduzErroBanco(e));
      return;
    }
  }
  // Reached when the first check found movements or when the deletion met them. In the second case
  // the user has already confirmed the deletion and is now asked about a different operation.
  if (!TMessageUtil::FConfirmacaoFoco(TGravacaoCliente::MensagemMovimentos(), nullptr)) return retorna();
  try {
    gravacao->Desativar(codigo);
  } catch (const std::exception& e) {
    TMessageUtil::FAlerta(kErroAlteracaoGravCadClie + FTraduzErroBanco(e));
    return;
  }
  retorna();
}
